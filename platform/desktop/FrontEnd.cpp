#include "platform/desktop/FrontEnd.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlSound.h"
#include "platform/sound.h"

namespace platform::desktop {

float ClampFrameTime(double seconds) {
  if (!(seconds > 0)) return 0.0f;
  return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameTime)));
}

namespace {

// SDL's subsystems for the life of one run.
struct SdlSession {
  bool video = false, ttf = false;
  SdlSession() {
    SDL_SetMainReady();
    video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!video) return;
    ttf = TTF_Init() == 0;
    if (!ttf) std::fprintf(stderr, "picwords: no text rendering: %s\n", TTF_GetError());
  }
  ~SdlSession() {
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            SDL_SaveBMP(shot, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "picwords: cannot save the screenshot %s: %s\n", path.c_str(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

// Mouse positions come in window coordinates, drawing goes in the
// renderer's pixels; they differ on high-density screens.
Vec2 MouseToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  return {static_cast<float>(x) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
          static_cast<float>(y) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
}

// "Name" or "Root/Child" is the first shown object of that name or path;
// "Name#K" the K-th (from 0) shown object of that name in drawing order.
Object* FindScripted(const Engine& engine, const std::string& target) {
  const size_t hash = target.rfind('#');
  if (hash == std::string::npos || hash + 1 >= target.size() ||
      target.find_first_not_of("0123456789", hash + 1) != std::string::npos)
    return engine.Find(target);
  const std::string name = target.substr(0, hash);
  long wanted = std::strtol(target.c_str() + hash + 1, nullptr, 10);
  Object* found = nullptr;
  engine.Walk([&](Object& o) {
    if (!found && o.name() == name && wanted-- == 0) found = &o;
  });
  return found;
}

// Puts the scripted input due before frame `frame` into the window's event
// queue, as the window system would deliver it.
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
    ev.button.x = static_cast<int>(pixel.x * static_cast<float>(ww) / static_cast<float>(std::max(ow, 1)));
    ev.button.y = static_cast<int>(pixel.y * static_cast<float>(wh) / static_cast<float>(std::max(oh, 1)));
    SDL_PushEvent(&ev);
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
  }
}

Viewport CurrentViewport(SDL_Renderer* renderer) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return Viewport(w, h);
}

}  // namespace

int Run(Engine& engine, DesktopAppServices& app, const RunOptions& options) {
  // Touch comes as finger events of its own; mouse events made up from it
  // would tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SdlSession sdl;
  if (!sdl.video) {
    std::fprintf(stderr, "picwords: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }

  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "picwords: cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "picwords: cannot draw in the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }

  std::string font = options.fontPath.empty() ? FindFont() : options.fontPath;
  if (const char* named = std::getenv(kFontEnvironment); named && *named && font != named)
    std::fprintf(stderr, "picwords: font %s not found, using %s\n", named, font.empty() ? "none" : font.c_str());
  if (font.empty() || !sdl.ttf) {
    std::fprintf(stderr, "picwords: no font found (install fonts-dejavu-core or set %s); labels stay blank\n",
                 kFontEnvironment);
    font.clear();
  } else if (!FontCovers(font, kNeededLetters)) {
    std::fprintf(stderr, "picwords: font %s lacks accented Latin or Cyrillic letters\n", font.c_str());
  }

  int status = 0;
  {
    SdlCanvas canvas(renderer, font);
    auto sound = std::make_shared<SdlSound>();
    std::shared_ptr<SoundOutput> previousSound = SetSound(sound);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;  // the first frame has no measured time yet
    bool running = true;
    long frames = 0;
    bool capturedLast = false;
    while (running) {
      Viewport view = CurrentViewport(renderer);
      if (!options.script.empty()) PushScripted(options.script, frames + 1, engine, window, renderer, view);
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
          case SDL_QUIT: running = false; break;
          case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
              PointerDown(engine, view, MouseToPixels(window, renderer, ev.button.x, ev.button.y));
            break;
          case SDL_FINGERDOWN: PointerDown(engine, view, TouchToPixels(view, ev.tfinger.x, ev.tfinger.y)); break;
          case SDL_KEYDOWN:
            if (!ev.key.repeat &&
                (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
              BackKeyDown(engine);
            break;
          default: break;
        }
      }
      if (!running) break;

      engine.Frame(ClampFrameTime(dt));
      ++frames;
      const bool last_frame = app.quitRequested() || (options.frames > 0 && frames >= options.frames);

      view = CurrentViewport(renderer);
      canvas.Draw(BuildDrawList(engine, view), view);
      if (last_frame && !options.screenshot.empty()) {
        capturedLast = true;
        if (!SaveScreenshot(renderer, options.screenshot)) status = 1;
      }
      SDL_RenderPresent(renderer);
      if (last_frame) break;

      // Without vertical sync (a virtual display, the software renderer)
      // the loop would spin; hold it near 60 frames a second.
      const Uint64 now = SDL_GetPerformanceCounter();
      const double spent = static_cast<double>(now - last) / static_cast<double>(frequency);
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
      const Uint64 after = SDL_GetPerformanceCounter();
      dt = static_cast<double>(after - last) / static_cast<double>(frequency);
      last = after;
    }
    // Closed from the window: the last frame was shown already; draw it once
    // more to keep it.
    if (!options.screenshot.empty() && !capturedLast) {
      Viewport view = CurrentViewport(renderer);
      canvas.Draw(BuildDrawList(engine, view), view);
      if (!SaveScreenshot(renderer, options.screenshot)) status = 1;
    }
    SetSound(previousSound);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace platform::desktop
