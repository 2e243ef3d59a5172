/*
 * Plays scripted input by pushing SDL events into the queue the window's own events use, so
 * polling meets both alike. Entries are matched by frame number and not marked as done, so each
 * frame must be pushed once, before its events are polled. A click goes from the object's centre
 * through the view to renderer pixels, then to window coordinates.
 */
#include "platform/desktop/Scripting.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::desktop {
namespace {

// "Name" or "Root/Child" is the first shown object of that name or path;
// "Name#K" the K-th (from 0) shown object of that name in drawing order.
Object* FindScripted(const Engine& engine, const std::string& target) {
  const size_t hash = target.rfind('#');
  // Unless only digits follow the last '#', the whole string is the name or path: "Item#" and
  // "Item#a" are looked up as they stand.
  if (hash == std::string::npos || hash + 1 >= target.size() ||
      target.find_first_not_of("0123456789", hash + 1) != std::string::npos)
    return engine.Find(target);
  const std::string name = target.substr(0, hash);
  long wanted = std::strtol(target.c_str() + hash + 1, nullptr, 10);
  Object* found = nullptr;
  // For "Item#2" two matches bring wanted down to 0 and the third is taken; the name is tested
  // first, so other objects do not count.
  engine.Walk([&](Object& o) {
    if (!found && o.name() == name && wanted-- == 0) found = &o;
  });
  return found;
}

}  // namespace

void PushScripted(const std::vector<ScriptedInput>& script, long frame, Engine& engine, SDL_Window* window,
                  SDL_Renderer* renderer, const Viewport& view) {
  for (const ScriptedInput& in : script) {
    if (in.frame != frame) continue;
    SDL_Event ev{};
    if (in.kind == ScriptedInput::Kind::CloseWindow) {
      ev.type = SDL_WINDOWEVENT;
      ev.window.windowID = SDL_GetWindowID(window);
      ev.window.event = SDL_WINDOWEVENT_CLOSE;
      SDL_PushEvent(&ev);
      continue;
    }
    if (in.kind == ScriptedInput::Kind::Escape) {
      ev.type = SDL_KEYDOWN;
      ev.key.windowID = SDL_GetWindowID(window);
      ev.key.state = SDL_PRESSED;
      ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      ev.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&ev);
      continue;
    }
    Object* target = FindScripted(engine, in.object);
    if (!target) {
      std::fprintf(stderr, "picwords: no shown object %s to click at frame %ld\n", in.object.c_str(), frame);
      continue;
    }
    Rect r = target->worldRect();
    Vec2 pixel = view.PointToPixels({r.cx, r.cy});
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.windowID = SDL_GetWindowID(window);
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = SDL_PRESSED;
    ev.button.clicks = 1;
    // Mouse events carry window coordinates: with a window 450 wide and 900 renderer pixels, pixel
    // 300 becomes 150.
    ev.button.x = static_cast<int>(pixel.x * static_cast<float>(ww) / static_cast<float>(std::max(ow, 1)));
    ev.button.y = static_cast<int>(pixel.y * static_cast<float>(wh) / static_cast<float>(std::max(oh, 1)));
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
  }
}

long LastScriptedFrame(const std::vector<ScriptedInput>& script) {
  // Stays 0 for an empty script; frames count from 1, so 0 means none to come.
  long last = 0;
  for (const ScriptedInput& in : script) last = std::max(last, in.frame);
  return last;
}

}  // namespace platform::desktop
