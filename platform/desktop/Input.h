#pragma once
// Pointer and key input of the desktop window, turned into the engine's taps
// and back key. Kept apart from the window so that tests can route clicks
// through the same functions without one.

#include "platform/desktop/Viewport.h"
#include "platform/engine.h"

namespace platform::desktop {

// A press of the mouse button or a finger at a window pixel becomes a tap at
// the world point under it, delivered in the next frame. A press on a bar
// outside the world is dropped. True when a tap was queued.
bool PointerDown(Engine& engine, const Viewport& view, Vec2 pixel);

// A finger's position as the window system reports it, from 0 to 1 across the
// window in each direction, in window pixels.
Vec2 TouchToPixels(const Viewport& view, float normalizedX, float normalizedY);

// The back key (Escape) went down.
void BackKeyDown(Engine& engine);

}  // namespace platform::desktop
