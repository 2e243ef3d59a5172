#pragma once
// The desktop front end: a resizable portrait window that runs the engine's
// frames with the real elapsed time, draws every shown object, turns mouse,
// touch and Escape into taps and the back key, and plays the game's sounds.
// Nothing here shows SDL to its callers.

#include <chrono>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/engine.h"

namespace platform::desktop {

// Input played into the window as if the player gave it, for checking the
// whole road from the window system's events to the game: a click at the
// centre of a shown object ("Name", "Root/Child", or "Name#K" for the K-th
// shown object of that name, from 0, in drawing order), the Escape key, or
// the window's close button, just before the given frame (counted from 1).
struct ScriptedInput {
  enum class Kind { Click, Escape, CloseWindow };
  Kind kind = Kind::Click;
  std::string object;
  long frame = 1;
};

// What a run did, for those who measure it.
struct RunReport {
  long frames = 0;     // frames the engine ran
  long presented = 0;  // frames drawn and shown in the window
};

struct RunOptions {
  std::string title = "Picwords";
  int width = 450;   // window size in pixels, 9:16
  int height = 800;
  int frames = 0;    // quit after this many frames; 0: run until closed or quit
  std::string screenshot;  // when set, the last frame drawn is saved here as BMP
  std::string fontPath;    // empty: found at run time (FontLocator)
  std::vector<ScriptedInput> script;
  double seconds = 0;  // quit after this many seconds of real time; 0: no limit
  // Timings on standard error: where the start-up went, how long after a tap
  // a new screen was shown, and at the end which frames were presented.
  bool reportTimings = false;
  std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
  RunReport* report = nullptr;  // filled in at the end when set
};

// Opens the window and runs frames until the window is closed, the game asks
// to quit (`app.quitRequested()`), `options.frames` have run or
// `options.seconds` have passed. A frame is drawn only when its drawing
// differs from the one shown; once nothing has happened for a few frames the
// window waits for an event or the next due routine instead of running empty
// frames. With a frame budget or scripted input to come, frames run at the
// usual rate throughout, so that frame numbers keep their meaning.
// Returns 0, or 1 when there is no display, the window could not be made or
// the screenshot not saved (the reason goes to standard error).
int Run(Engine& engine, DesktopAppServices& app, const RunOptions& options);

// The longest frame time handed to the engine: a stall (a dragged window, a
// slow disk) must not make animations and routines jump ahead.
inline constexpr float kMaxFrameTime = 0.1f;
float ClampFrameTime(double seconds);

}  // namespace platform::desktop
