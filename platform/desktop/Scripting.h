#pragma once
// Scripted input (FrontEnd.h) turned into the window system's own events.

#include <vector>

#include "platform/desktop/FrontEnd.h"
#include "platform/desktop/Viewport.h"
#include "platform/engine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::desktop {

// Puts the scripted input due just before frame `frame` into the window's
// event queue, as the window system would deliver it.
void PushScripted(const std::vector<ScriptedInput>& script, long frame, Engine& engine, SDL_Window* window,
                  SDL_Renderer* renderer, const Viewport& view);

// The last frame before which scripted input comes; 0 when there is none.
long LastScriptedFrame(const std::vector<ScriptedInput>& script);

}  // namespace platform::desktop
