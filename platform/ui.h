#pragma once
// UI components: text labels, images, outlines, sliders, buttons, and the grid
// layout that places a panel's shown children in cells by child order.

#include <string>

#include "platform/bundles.h"
#include "platform/engine.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  std::string text;  // UTF-8: what is drawn

  // Letters that count in UTF-16 code units (a tile's piece, the word field)
  // may hold half of a surrogate pair, which UTF-8 cannot. The label keeps
  // them as they are and draws them through `text`, a lone half as U+FFFD.
  void setUnits(std::u16string units);
  // The code units last set, while `text` is still what they are drawn as;
  // once something writes `text` itself, that text as UTF-16.
  std::u16string units() const;
  Color color{0, 0, 0, 1};
  float fontSize = 0.3f;  // world units
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;

 private:
  std::u16string units_;
  std::string drawnAs_;  // `text` as setUnits left it
};

// A picture, or a plain colour when it has none. It takes taps unless
// takesTaps is off, so a panel's background shields what lies under it.
class Image : public Component {
 public:
  PictureRef picture;
  Color color{1, 1, 1, 1};
  bool takesTaps = true;
};

class Outline : public Component {
 public:
  Color color{0, 0, 0, 1};
  float width = 0.04f;
};

class Slider : public Component {
 public:
  float minimum = 0;
  float maximum = 1;
  float value = 0;
};

// A tap that reaches the button's object (or a child of it that takes taps)
// runs the listeners of its clicks, in the order added, while the button is enabled.
class Button : public Component {
 public:
  bool enabled = true;
  Event clicks;
};

// Places the shown children of its object in cells, row by row from the
// top-left, in child order; a hidden child takes no cell. Each placed child
// gets the cell's size.
class GridLayout : public Component {
 public:
  Vec2 cellSize{1, 1};
  Vec2 spacing{0, 0};
  int columns = 1;
  void Apply();
};

}  // namespace platform
