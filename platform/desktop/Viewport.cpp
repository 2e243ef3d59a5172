/*
 * Fits the world into the window at one scale and converts between the two about their common
 * centre.
 */
#include "platform/desktop/Viewport.h"

#include <algorithm>

namespace platform::desktop {

// Sizes below 1 count as 1, which keeps the scale above zero for the division in PointToWorld.
Viewport::Viewport(int windowWidth, int windowHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
  const float w = static_cast<float>(windowWidth_);
  const float h = static_cast<float>(windowHeight_);
  // The tighter side decides: 1000 x 1000 pixels give min(177.8, 100) = 100, an area 562.5 wide
  // and bars of 218.75 left and right.
  ppu_ = std::min(w / kWorldWidth, h / kWorldHeight);
  area_.w = kWorldWidth * ppu_;
  area_.h = kWorldHeight * ppu_;
  area_.x = (w - area_.w) / 2;
  area_.y = (h - area_.h) / 2;
}

bool Viewport::InWorld(Vec2 pixel) const {
  return pixel.x >= area_.x && pixel.x < area_.x + area_.w && pixel.y >= area_.y && pixel.y < area_.y + area_.h;
}

Vec2 Viewport::PointToPixels(Vec2 world) const {
  const float cx = area_.x + area_.w / 2;
  const float cy = area_.y + area_.h / 2;
  return {cx + world.x * ppu_, cy - world.y * ppu_};
}

Vec2 Viewport::PointToWorld(Vec2 pixel) const {
  const float cx = area_.x + area_.w / 2;
  const float cy = area_.y + area_.h / 2;
  return {(pixel.x - cx) / ppu_, (cy - pixel.y) / ppu_};
}

PixelRect Viewport::RectToPixels(const Rect& world) const {
  // World y points up, so the top edge is cy plus half the height.
  Vec2 topLeft = PointToPixels({world.cx - world.w / 2, world.cy + world.h / 2});
  return {topLeft.x, topLeft.y, world.w * ppu_, world.h * ppu_};
}

}  // namespace platform::desktop
