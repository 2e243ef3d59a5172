/*
 * Keeps a label's UTF-16 units beside its UTF-8 text, and lays out the shown children of a panel
 * in a grid, row by row from the top left.
 */
#include "platform/ui.h"

#include "platform/text.h"

namespace platform {

void Label::setUnits(std::u16string units) {
  units_ = std::move(units);
  text = ToUtf8(units_);
  drawnAs_ = text;
}

// The stored units are good only while `text` is what setUnits wrote; once it is changed directly,
// they are derived afresh.
std::u16string Label::units() const { return text == drawnAs_ ? units_ : ToUtf16(text); }

void GridLayout::Apply() {
  Object* panel = object();
  if (!panel) return;
  const int cols = columns > 0 ? columns : 1;
  const Vec2 area = panel->size();
  int cell = 0;
  for (Object* child : panel->children()) {
    if (!child->shown()) continue;  // a hidden child takes no cell
    const int col = cell % cols;
    const int row = cell / cols;
    // Positions are cell centres measured from the panel's centre: width 300, cells 100 and
    // spacing 10 put columns at -100, 10 and 120.
    const float x = -area.x / 2 + cellSize.x / 2 + static_cast<float>(col) * (cellSize.x + spacing.x);
    const float y = area.y / 2 - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y);
    Vec3 p = child->localPosition();
    child->setLocalPosition({x, y, p.z});
    if (child->size().x != cellSize.x || child->size().y != cellSize.y) child->setSize(cellSize);
    ++cell;
  }
}

}  // namespace platform
