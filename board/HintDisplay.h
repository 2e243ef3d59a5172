#pragma once
// How the board shows what hints have revealed: every revealing hint and every
// picture tap first greys every outline and empties every order label, then
// marks the tiles of one word in one of two ways. The board's picture tap and
// the hints both draw these marks, so they live with the board.

#include <vector>

#include "platform/engine.h"
#include "platform/types.h"

namespace hints {

// The outline of a revealed tile: the border colour of the board's colour pair.
platform::Color HighlightOutline();

// Every tile under the board panel: grey outline, empty order label. Children
// without a tile component are passed over.
void ClearDisplay(platform::Object* panel);

// The next tiles of a word: its first `n` letter tiles in the letter list's
// order get the highlight and their position in the word plus one. Returns
// how many of its letter tiles the list holds (k); when k is below n only k
// tiles are marked.
int MarkNextTiles(const std::vector<platform::ObjectHandle>& letters, int word, int n);

// The word's picture tiles in the picture list get the highlight, no label.
void MarkPicture(const std::vector<platform::ObjectHandle>& pictures, int word);

// The whole order of a word: every tile under the board panel that belongs to
// it gets the highlight and its position plus one (0 on the picture tile).
void MarkWholeOrder(platform::Object* panel, int word);

}  // namespace hints
