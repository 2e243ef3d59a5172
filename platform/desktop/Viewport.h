#pragma once
// Where the world lands in the window. The world is 10 units tall and 5.625
// wide (portrait 9:16) with its origin at the centre and y up; it is scaled
// to fit the window whole and centred, and what is left over are bars on two
// sides (letterboxing). Window pixels have their origin at the top-left and
// y down.

#include "platform/types.h"

namespace platform::desktop {

inline constexpr float kWorldWidth = 5.625f;
inline constexpr float kWorldHeight = 10.0f;

// A rectangle in window pixels by its top-left corner and size.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Viewport {
 public:
  Viewport(int windowWidth, int windowHeight);

  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  float pixelsPerUnit() const { return ppu_; }
  // The part of the window that shows the world.
  PixelRect area() const { return area_; }
  // True when the pixel lies in the world's part of the window (not on a bar).
  bool InWorld(Vec2 pixel) const;

  Vec2 PointToPixels(Vec2 world) const;
  Vec2 PointToWorld(Vec2 pixel) const;
  PixelRect RectToPixels(const Rect& world) const;

 private:
  int windowWidth_, windowHeight_;
  float ppu_ = 0;
  PixelRect area_;
};

}  // namespace platform::desktop
