/*
 * Turns presses into world points and queues them, with the back key, on the engine.
 */
#include "platform/desktop/Input.h"

namespace platform::desktop {

bool PointerDown(Engine& engine, const Viewport& view, Vec2 pixel) {
  if (!view.InWorld(pixel)) return false;
  engine.QueueTap(view.PointToWorld(pixel));
  return true;
}

Vec2 TouchToPixels(const Viewport& view, float normalizedX, float normalizedY) {
  // In a view of 450 by 800, (0.5, 0.25) gives (225, 200).
  return {normalizedX * static_cast<float>(view.windowWidth()), normalizedY * static_cast<float>(view.windowHeight())};
}

void BackKeyDown(Engine& engine) { engine.QueueBackKey(); }

}  // namespace platform::desktop
