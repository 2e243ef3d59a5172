/*
 * Turns the engine's objects into a flat list of drawing commands in window pixels. BuildDrawList
 * walks the objects, converts their world rectangles through the viewport and appends commands
 * back to front, using OutlineBars and SliderFill to break outlines and sliders into plain fills.
 * PlaceText works out where a rendered text goes inside its command's rectangle, and SameDrawing
 * compares two finished lists.
 */
#include "platform/desktop/DrawList.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {
namespace {
// Anything a hundredth of a pixel or less across counts as nothing to draw, including empty and
// negative sizes.
bool Visible(const PixelRect& r) { return r.w > 0.01f && r.h > 0.01f; }

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The object a command came from is left out: two objects drawing the same
// thing in the same place look the same.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  // Floats are compared exactly: the slightest move counts as a change and costs a redraw, not a
  // stale picture.
  return a.kind == b.kind && SameRect(a.rect, b.rect) && a.color == b.color && a.picture == b.picture &&
         a.text == b.text && a.fontPixels == b.fontPixels && a.wrapPixels == b.wrapPixels && a.align == b.align &&
         a.scale.x == b.scale.x && a.scale.y == b.scale.y;
}
}  // namespace

std::vector<PixelRect> OutlineBars(const PixelRect& rect, float thickness) {
  // A rectangle with no area gives t = 0 and no bars. Sides must not be negative, since std::clamp
  // needs its upper limit at or above the lower.
  const float t = std::clamp(thickness, 0.0f, std::min(rect.w, rect.h) / 2);
  if (t <= 0) return {};
  // The side bars fit between the top and bottom ones, so a translucent colour is not blended
  // twice at the corners. A 100 x 40 rectangle with t = 2 gets two bars of 100 x 2 and two of 2 x
  // 36.
  return {
      {rect.x, rect.y, rect.w, t},
      {rect.x, rect.y + rect.h - t, rect.w, t},
      {rect.x, rect.y + t, t, rect.h - 2 * t},
      {rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t},
  };
}

PixelRect SliderFill(const PixelRect& rect, float minimum, float maximum, float value) {
  // An empty or reversed range counts as no fill, which also avoids dividing by zero. With a range
  // of 0 to 10, the value 2.5 fills 50 of 200 pixels.
  float share = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.0f;
  share = std::clamp(share, 0.0f, 1.0f);
  return {rect.x, rect.y, rect.w * share, rect.h};
}

PixelRect PlaceText(const PixelRect& rect, float texWidth, float texHeight, TextAlign align, Vec2 scale) {
  // A mirrored object has a negative scale; the size must stay positive.
  const float w = texWidth * std::abs(scale.x);
  const float h = texHeight * std::abs(scale.y);
  // Centred text wider than the rectangle sticks out equally on both sides: 140 pixels in 100
  // start at -20.
  float x = rect.x + (rect.w - w) / 2;
  if (align == TextAlign::Left) x = rect.x;
  if (align == TextAlign::Right) x = rect.x + rect.w - w;
  return {x, rect.y + (rect.h - h) / 2, w, h};
}

bool SameDrawing(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
  // Passing both ends makes lists of different length unequal instead of reading past the shorter
  // one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameCommand);
}

std::vector<DrawCommand> BuildDrawList(const Engine& engine, const Viewport& view) {
  std::vector<DrawCommand> out;
  const float ppu = view.pixelsPerUnit();
  engine.Walk([&](Object& o) {
    const Image* image = o.Own<Image>();
    const Slider* slider = o.Own<Slider>();
    const Outline* outline = o.Own<Outline>();
    const Label* label = o.Own<Label>();
    if (!image && !slider && !outline && !label) return;
    const Rect world = o.worldRect();
    const PixelRect rect = view.RectToPixels(world);
    if (!Visible(rect)) return;
    const Vec3 scale = o.worldScale();

    if (image && image->color.a > 0) {
      DrawCommand c;
      // An image without a picture is drawn as a plain rectangle of its colour.
      c.kind = image->picture ? DrawCommand::Kind::Picture : DrawCommand::Kind::Fill;
      c.rect = rect;
      c.color = image->color;
      c.picture = image->picture;
      c.source = &o;
      out.push_back(std::move(c));
    }
    if (slider) {
      // The track covers the whole bar and goes first, so that the fill lands on top of it.
      out.push_back({DrawCommand::Kind::Fill, rect, kSliderTrack, {}, {}, 0, 0, TextAlign::Center, {1, 1}, &o});
      PixelRect fill = SliderFill(rect, slider->minimum, slider->maximum, slider->value);
      if (Visible(fill))
        out.push_back({DrawCommand::Kind::Fill, fill, kSliderFill, {}, {}, 0, 0, TextAlign::Center, {1, 1}, &o});
    }
    if (outline && outline->color.a > 0) {
      // Scaled by the smaller axis, then held to at least one pixel: width 2 at 1.5 pixels per
      // unit and scale (1, 0.3) gives 0.9, drawn as 1.
      const float thickness = outline->width * ppu * std::min(std::abs(scale.x), std::abs(scale.y));
      for (const PixelRect& bar : OutlineBars(rect, std::max(thickness, 1.0f)))
        out.push_back({DrawCommand::Kind::Fill, bar, outline->color, {}, {}, 0, 0, TextAlign::Center, {1, 1}, &o});
    }
    if (label && label->color.a > 0 && !label->text.empty() && label->fontSize > 0) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.rect = rect;
      c.color = label->color;
      c.text = label->text;
      // Text is laid out at the label's own size and then scaled with the
      // object, so a growing panel does not re-wrap its text every frame.
      c.fontPixels = label->fontSize * ppu;
      // Uses the object's unscaled size, unlike `rect`, because the scale is applied after
      // wrapping.
      c.wrapPixels = label->wrap ? o.size().x * ppu : 0;
      c.align = label->alignment;
      c.scale = {scale.x, scale.y};
      c.source = &o;
      out.push_back(std::move(c));
    }
  });
  return out;
}

}  // namespace platform::desktop
