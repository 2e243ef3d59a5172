#pragma once
// What one frame shows, as a list of plain drawing commands in window pixels:
// the shown objects in the engine's draw order (parents before children,
// earlier siblings first), and on one object its image, slider, outline and
// label in that order. The window only executes the list, so everything about
// placement can be checked without a window.

#include <string>
#include <vector>

#include "platform/bundles.h"
#include "platform/desktop/Viewport.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace platform::desktop {

struct DrawCommand {
  enum class Kind { Fill, Picture, Text };
  Kind kind = Kind::Fill;
  // Fill and Picture: the rectangle covered. Text: the label's rectangle,
  // inside which the text is placed.
  PixelRect rect;
  // Fill colour, or the tint and opacity of a picture or text.
  Color color;
  PictureRef picture;
  // Text: the text as the label holds it, its font size and wrapping width in
  // pixels at the label's own scale (0: no wrapping but at line feeds), its
  // alignment, and the scale it is drawn at (the object's world scale).
  std::string text;
  float fontPixels = 0;
  float wrapPixels = 0;
  TextAlign align = TextAlign::Center;
  Vec2 scale{1, 1};
  const Object* source = nullptr;
};

// Colours of the parts of a slider, which has none of its own.
inline constexpr Color kSliderTrack{0.82f, 0.84f, 0.88f, 1};
inline constexpr Color kSliderFill{0.16f, 0.50f, 0.86f, 1};

std::vector<DrawCommand> BuildDrawList(const Engine& engine, const Viewport& view);

// True when two lists put the same pixels on the screen: the window need not
// draw a frame whose list equals the one it shows. Pictures compare by
// identity (a picture never changes once made).
bool SameDrawing(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b);

// The four bars of an outline of `thickness` pixels drawn inside `rect`: top,
// bottom, left, right. Thickness is held to half the smaller side.
std::vector<PixelRect> OutlineBars(const PixelRect& rect, float thickness);

// The filled part of a slider's bar, from its left end.
PixelRect SliderFill(const PixelRect& rect, float minimum, float maximum, float value);

// Where a rendered text of texWidth x texHeight pixels (at scale 1) goes in
// the label's rectangle: scaled, aligned left, centred or right, and centred
// vertically.
PixelRect PlaceText(const PixelRect& rect, float texWidth, float texHeight, TextAlign align, Vec2 scale);

}  // namespace platform::desktop
