/*
 * Draws hint marks by setting border colours and order labels directly on the tiles. No record of
 * the marks is kept here, so they add up until ClearDisplay, which has to run before another word
 * is marked.
 */
#include "board/HintDisplay.h"

#include <string>

#include "board/BoardColors.h"
#include "board/ProtoComponents.h"
#include "texts/Translation.h"

namespace hints {
namespace {
ProtoComponents* TileOf(platform::Object* obj) {
  return obj ? obj->FindComponent<ProtoComponents>() : nullptr;
}

void Mark(ProtoComponents* tile, bool withLabel) {
  if (tile->border) tile->border->color = HighlightOutline();
  // hintindex counts from 0, so the first piece of a word shows 1.
  if (withLabel && tile->poriadokText) tile->poriadokText->text = std::to_string(tile->hintindex + 1);
}
}  // namespace

platform::Color HighlightOutline() { return Translation::borderImCol[static_cast<size_t>(Translation::colind)]; }

void ClearDisplay(platform::Object* panel) {
  for (platform::Object* child : panel->children()) {
    ProtoComponents* tile = TileOf(child);
    if (!tile) continue;
    if (tile->border) tile->border->color = board::kOutlineGrey;
    if (tile->poriadokText) tile->poriadokText->text.clear();
  }
}

// Goes by the list because its dealing order survives the shuffling of the panel's children.
// Counting continues past n: with n = 2 and four tiles of the word, two are marked and 4 is
// returned.
int MarkNextTiles(const std::vector<platform::ObjectHandle>& letters, int word, int n) {
  int k = 0;
  for (const platform::ObjectHandle& obj : letters) {
    ProtoComponents* tile = TileOf(obj.Get());
    if (!tile || tile->index != word) continue;
    if (k < n) Mark(tile, true);
    ++k;
  }
  return k;
}

void MarkPicture(const std::vector<platform::ObjectHandle>& pictures, int word) {
  for (const platform::ObjectHandle& obj : pictures)
    if (ProtoComponents* tile = TileOf(obj.Get()); tile && tile->index == word) Mark(tile, false);
}

void MarkWholeOrder(platform::Object* panel, int word) {
  for (platform::Object* child : panel->children())
    if (ProtoComponents* tile = TileOf(child); tile && tile->index == word) Mark(tile, true);
}

}  // namespace hints
