#pragma once
// The desktop front end: a resizable portrait window that runs the engine's
// frames with the real elapsed time, draws every shown object, turns mouse,
// touch and Escape into taps and the back key, and plays the game's sounds.
// Nothing here shows SDL to its callers.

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

struct RunOptions {
  std::string title = "Picwords";
  int width = 450;   // window size in pixels, 9:16
  int height = 800;
  int frames = 0;    // quit after this many frames; 0: run until closed or quit
  std::string screenshot;  // when set, the last frame drawn is saved here as BMP
  std::string fontPath;    // empty: found at run time (FontLocator)
  std::vector<ScriptedInput> script;
};

// Opens the window and runs frames until the window is closed, the game asks
// to quit (`app.quitRequested()`) or `options.frames` have run. Returns 0, or
// 1 when the window could not be made or the screenshot not saved (the reason
// goes to standard error).
int Run(Engine& engine, DesktopAppServices& app, const RunOptions& options);

// The longest frame time handed to the engine: a stall (a dragged window, a
// slow disk) must not make animations and routines jump ahead.
inline constexpr float kMaxFrameTime = 0.1f;
float ClampFrameTime(double seconds);

}  // namespace platform::desktop
