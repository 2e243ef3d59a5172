#include "platform/desktop/FrontEnd.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/EarlyStart.h"
#include "platform/desktop/FramePacing.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/RunTimings.h"
#include "platform/desktop/Scripting.h"
#include "platform/desktop/SdlCanvas.h"
#include "platform/desktop/SdlSound.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace platform::desktop {

float ClampFrameTime(double seconds) {
  if (!(seconds > 0)) return 0.0f;
  return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameTime)));
}

namespace {

// Video drivers that run without showing anything: picked only because no
// display was found, they would run the game invisibly for ever.
bool Windowless(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                    std::strcmp(driver, "evdev") == 0);
}

bool DriverAsked() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && *asked;
}

// SDL's subsystems for the life of one run.
struct SdlSession {
  bool video = false, ttf = false;
  SdlSession() {
    SDL_SetMainReady();
    video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!video) {
      if (DriverAsked())
        std::fprintf(stderr, "picwords: cannot start the video system: %s\n", SDL_GetError());
      else
        std::fprintf(stderr, "picwords: no display to open the window on (DISPLAY and WAYLAND_DISPLAY unset?): %s\n",
                     SDL_GetError());
      return;
    }
    if (!DriverAsked() && Windowless(SDL_GetCurrentVideoDriver())) {
      std::fprintf(stderr, "picwords: no display to open the window on (DISPLAY and WAYLAND_DISPLAY unset?)\n");
      SDL_Quit();
      video = false;
      return;
    }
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

Viewport CurrentViewport(SDL_Renderer* renderer) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return Viewport(w, h);
}

bool Redraws(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return true;
    default: return false;
  }
}

// The game's sounds go to the window's output for the run, and back after.
struct SoundInstalled {
  SoundInstalled(Services& s, std::shared_ptr<SoundOutput> output)
      : services(s), previous(s.setSound(std::move(output))) {}
  ~SoundInstalled() { services.setSound(previous); }
  SoundInstalled(const SoundInstalled&) = delete;
  SoundInstalled& operator=(const SoundInstalled&) = delete;
  Services& services;
  std::shared_ptr<SoundOutput> previous;
};

// No wake-ups pushed into an event queue that is gone.
struct HandOverSignalCleared {
  Engine& engine;
  ~HandOverSignalCleared() { engine.setHandOverSignal(nullptr); }
};

// What the window system's events of one frame brought.
struct Polled {
  bool closed = false;  // the window was closed or the session ends
  bool input = false;   // a tap or the back key reached the game
  bool redraw = false;  // the window's content must be drawn anew
};

Polled PollEvents(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, const Viewport& view,
                  RunTimings& timings) {
  Polled p;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: p.closed = true; break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) p.closed = true;
        if (Redraws(ev.window)) p.redraw = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID &&
            PointerDown(engine, view, MouseToPixels(window, renderer, ev.button.x, ev.button.y))) {
          p.input = true;
          timings.Tapped();
        }
        break;
      case SDL_FINGERDOWN:
        if (PointerDown(engine, view, TouchToPixels(view, ev.tfinger.x, ev.tfinger.y))) {
          p.input = true;
          timings.Tapped();
        }
        break;
      case SDL_KEYDOWN:
        if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
          BackKeyDown(engine);
          p.input = true;
        }
        break;
      default: break;
    }
  }
  return p;
}

double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int Run(Engine& engine, DesktopAppServices& app, const RunOptions& options) {
  RunTimings timings(options.reportTimings, options.startedAt);
  timings.Phase("game set-up");
  // Touch comes as finger events of its own; mouse events made up from it
  // would tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SdlSession sdl;
  if (!sdl.video) return 1;
  timings.Phase("video");
  // The audio device opens beside the window's making rather than before it.
  auto sound = std::make_shared<SdlSound>();
  SoundInstalled installed(engine.services(), sound);
  timings.Phase("sound, its device opening beside");

  // Work handed over from another thread wakes a waiting window.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent != static_cast<Uint32>(-1))
    engine.setHandOverSignal([wakeEvent] {
      SDL_Event ev{};
      ev.type = wakeEvent;
      SDL_PushEvent(&ev);
    });
  HandOverSignalCleared cleared{engine};

  // Scripted input before the first frame needs the window to aim at.
  const bool frameBeside = std::none_of(options.script.begin(), options.script.end(),
                                        [](const ScriptedInput& in) { return in.frame <= 1; });
  EarlyStart early(engine, options, sdl.ttf, frameBeside);

  // Asked for before the window is made: the software renderer wants a
  // window whose pixels stay in memory.
  const RendererChoice choice = ChooseRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "/dev");
  PrepareWindowFor(choice);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "picwords: cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  SDL_Renderer* renderer = MakeRenderer(window, choice);
  if (!renderer) {
    std::fprintf(stderr, "picwords: cannot draw in the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  Log::Debug(DescribeRenderer(renderer, choice));
  timings.Phase("window");
  early.Finish();
  timings.Phase("font and first frame, beyond the window's making");
  const std::string font = early.font();

  int status = 0;
  long frames = 0, presented = 0;
  {
    SdlCanvas canvas(renderer, font);

    const Uint64 startCounter = SDL_GetPerformanceCounter();
    // What the window's making took after the first frame passes in the
    // game as waited time: routines count it, clips do not jump.
    if (early.ranFirstFrame()) engine.PassTime(Seconds(startCounter - early.firstFrameEnded()));
    const double endAt = options.seconds > 0 ? options.seconds : std::numeric_limits<double>::infinity();
    const long lastScripted = LastScriptedFrame(options.script);
    Uint64 last = startCounter;
    double dt = 1.0 / 60.0;  // the first frame has no measured time yet
    bool capturedLast = false;
    bool redraw = true;  // nothing is shown yet
    std::vector<DrawCommand> shown;
    std::size_t soundsBefore = sound->started();
    FramePacing pacing;
    while (true) {
      Viewport view = CurrentViewport(renderer);
      if (!options.script.empty()) PushScripted(options.script, frames + 1, engine, window, renderer, view);
      const Polled polled = PollEvents(engine, window, renderer, view, timings);
      if (polled.redraw) redraw = true;
      if (polled.closed) break;

      const Uint64 frameStart = SDL_GetPerformanceCounter();
      // The first frame may have run beside the window's making.
      if (frames > 0 || !early.ranFirstFrame()) engine.Frame(ClampFrameTime(dt));
      ++frames;
      const Uint64 frameEnd = SDL_GetPerformanceCounter();
      const double elapsed = Seconds(SDL_GetPerformanceCounter() - startCounter);
      const bool last_frame =
          app.quitRequested() || (options.frames > 0 && frames >= options.frames) || elapsed >= endAt;

      // Only a drawing that differs from the one shown is drawn; the window
      // keeps showing the last one otherwise.
      view = CurrentViewport(renderer);
      std::vector<DrawCommand> list = BuildDrawList(engine, view);
      const bool screenshotNow = last_frame && !options.screenshot.empty();
      const bool changed = redraw || !SameDrawing(list, shown);
      if (changed || screenshotNow) {
        canvas.Draw(list, view);
        if (presented == 0) timings.Phase("first drawing");
        if (screenshotNow) {
          capturedLast = true;
          if (!SaveScreenshot(renderer, options.screenshot)) status = 1;
        }
        SDL_RenderPresent(renderer);
        ++presented;
        timings.Presented(frames, engine.activeScreen(), 1000 * Seconds(frameEnd - frameStart),
                          1000 * Seconds(SDL_GetPerformanceCounter() - frameEnd));
        shown = std::move(list);
        redraw = false;
      }
      if (last_frame) break;
      canvas.MakeTexturesAhead();

      FrameActivity activity;
      activity.input = polled.input || polled.redraw;
      activity.presented = changed;
      activity.clipsMoving = engine.clipsMoving();
      activity.loadPending = engine.loadPending();
      activity.handedOver = engine.handOverPending();
      activity.soundStarted = sound->started() != soundsBefore;
      soundsBefore = sound->started();
      pacing.Note(activity);

      // A frame budget or scripted input to come counts frames, so they keep
      // coming; otherwise a quiet window waits for an event or the next due
      // routine, and the waited time passes in the game without a frame.
      const bool counting = options.frames > 0 || frames < lastScripted;
      const std::optional<long> wait =
          counting ? std::nullopt : pacing.WaitMilliseconds(engine.nextRoutineDue() - engine.now(), endAt - elapsed);
      if (wait) {
        const Uint64 before = SDL_GetPerformanceCounter();
        if (*wait < 0)
          SDL_WaitEvent(nullptr);
        else
          SDL_WaitEventTimeout(nullptr, static_cast<int>(*wait));
        const Uint64 after = SDL_GetPerformanceCounter();
        engine.PassTime(Seconds(after - before));
        last += after - before;
      } else {
        // Without vertical sync (a virtual display, the software renderer)
        // the loop would spin; hold it near 60 frames a second.
        const double spent = Seconds(SDL_GetPerformanceCounter() - last);
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      dt = Seconds(now - last);
      last = now;
    }
    // Closed from the window: the last frame was shown already; draw it once
    // more to keep it.
    if (!options.screenshot.empty() && !capturedLast) {
      Viewport view = CurrentViewport(renderer);
      canvas.Draw(BuildDrawList(engine, view), view);
      if (!SaveScreenshot(renderer, options.screenshot)) status = 1;
    }
  }
  timings.Finish(frames);
  if (options.report) *options.report = {frames, presented};
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace platform::desktop
