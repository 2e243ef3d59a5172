// Words with characters outside the Basic Multilingual Plane. Such a
// character takes two code units, so cutting a word into two-unit pieces can
// put its halves on two tiles; spelling the word from its tiles must still
// join it back whole, solve it and finish the level.

#include <gtest/gtest.h>

#include "support/board_fixture.h"
#include "support/log_journal.h"

using fixture::Board;

namespace {
size_t Lang() { return static_cast<size_t>(Translation::languageindex); }

const std::string kHalf = "\uFFFD";  // how a tile draws a lone half of a pair
}  // namespace

TEST(SplitCharacters, AWordCutInsideACharacterIsSolvedByTappingAndTheLevelCompletes) {
  struct Case {
    std::string word;
    std::vector<std::string> drawn;  // each tile's letters as drawn, in word order
    std::string field;               // the word field once every tile is tapped
  };
  const Case cases[] = {
      {"a🍎b", {"A" + kHalf, kHalf + "B"}, "A🍎B"},
      {"🍎x🍎", {"🍎", "X" + kHalf, kHalf}, "🍎X🍎"},
      // A cased letter cut in two (Deseret small long I, whose capital is
      // U+10400) is upper-cased whole on its two tiles.
      {"a\U00010428b", {"A" + kHalf, kHalf + "B"}, "A\U00010400B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    fixture::LoadLevel({c.word});
    Board b;
    b.Open();
    auto tiles = b.LetterTilesOf(0);
    ASSERT_EQ(tiles.size(), c.drawn.size());
    for (size_t k = 0; k < tiles.size(); ++k) EXPECT_EQ(b.Letters(tiles[k]), c.drawn[k]) << "tile " << k;

    ASSERT_TRUE(b.h.Tap(tiles[0]));
    EXPECT_EQ(b.Field(), c.drawn[0]);  // the field so far draws a lone half too
    for (size_t k = 1; k < tiles.size(); ++k) ASSERT_TRUE(b.h.Tap(tiles[k])) << "tile " << k;

    EXPECT_EQ(b.Field(), c.field);
    EXPECT_EQ(b.main->countguess, 1);
    EXPECT_TRUE(b.main->LevelComletedPanel->shown());
    SaveValue s = b.Saved();
    EXPECT_EQ(s.progress_ended_levels[Lang()], 1);
    EXPECT_EQ(s.coins, 204);  // level index 1 earns 4
    EXPECT_EQ(fixture::Journal().Count("уровень пройден"), 1);
    fixture::Journal().Clear();
  }
}
