#pragma once
// Spelling a hidden word as a player who has guessed it: by reading the
// board and tapping its letter tiles in order.

#include <gtest/gtest.h>

#include <string>

#include "support/board_fixture.h"

namespace fixture {

// Taps the shown letter tiles of the hidden word `word` in their order.
// A one-letter tile can only end a word, as a player knows, so a word
// with a letter repeated ("банан") is not spelt with its last tile early.
inline void SpellFromTheBoard(Board& b, const std::string& word) {
  std::u16string wanted = platform::ToUpper(platform::ToUtf16(word));
  size_t at = 0;
  while (at < wanted.size()) {
    platform::Object* next = nullptr;
    for (auto* t : b.ShownTiles()) {
      auto* p = Board::Tile(t);
      if (p->type != "text" || p->click) continue;
      std::u16string letters = platform::ToUtf16(b.Letters(t));
      // Pieces are two letters; only a word's last piece may have one.
      if (letters.size() < 2 && at + letters.size() != wanted.size()) continue;
      if (wanted.compare(at, letters.size(), letters) == 0 && p->index >= 0 &&
          b.letters->textingame[static_cast<size_t>(p->index)] == platform::ToUtf16(word)) {
        next = t;
        break;
      }
    }
    ASSERT_NE(next, nullptr) << "no tile for " << word << " at " << at;
    ASSERT_TRUE(b.h.Tap(next)) << "tile of " << word << " could not be tapped";
    at += platform::ToUtf16(b.Letters(next)).size();
  }
}

}  // namespace fixture
