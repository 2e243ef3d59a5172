// A whole level played as a player plays it: open the board, spell every
// word from its tiles, watch the refills and shuffles, and finish.

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/files.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"
#include "support/spelling.h"

using fixture::Board;
using fixture::SpellFromTheBoard;

namespace {
size_t Lang() { return static_cast<size_t>(Translation::languageindex); }

const std::vector<std::string> kWords = {"apple", "pear",   "plum",  "kiwi",   "fig",    "lime",  "date",
                                         "melon", "grape",  "peach", "mango",  "lemon",  "berry", "olive",
                                         "guava", "papaya", "cherry", "banana", "orange", "quince"};

}  // namespace

TEST(Level, ATwentyWordLevelIsPlayedToTheEnd) {
  fixture::LoadLevel(kWords, -1, 3);  // level 4 earns 5 coins a word
  Board b;
  b.h.engine().RegisterScreen(screens::kLevelChoice, [](platform::Engine& e) { e.CreateRoot("LevelChoice"); });
  b.Save([](SaveValue& s) { s.progress_ended_levels[Lang()] = 3; });
  b.Open();
  ASSERT_EQ(b.ShownTiles().size(), 20u);

  int shuffled = 0;  // boards whose order differs from the dealing order
  for (size_t w = 0; w < kWords.size(); ++w) {
    SpellFromTheBoard(b, kWords[w]);
    ASSERT_EQ(b.main->countguess, static_cast<int>(w + 1)) << kWords[w];
    EXPECT_EQ(b.main->coinsText->text, std::to_string(200 + 5 * static_cast<int>(w + 1)));
    b.h.Advance(1.0);
    // The refill keeps the board full while words are left to deal.
    if (w + 1 < kWords.size()) {
      size_t left = 0;
      for (size_t k = w + 1; k < kWords.size(); ++k) left += (kWords[k].size() + 1) / 2 + 1;
      EXPECT_EQ(b.ShownTiles().size(), std::min<size_t>(20, left)) << "after " << kWords[w];
      std::string dealt;
      for (auto* t : fixture::Objects(b.letters->ListGame))
        dealt += (dealt.empty() ? "" : " ") + std::to_string(Board::Tile(t)->index) + "." + std::to_string(Board::Tile(t)->hintindex);
      for (auto* t : fixture::Objects(b.pictures->ListGame)) dealt += " P" + std::to_string(Board::Tile(t)->index);
      if (b.Layout() != dealt) ++shuffled;
    }
  }
  // The board was shuffled after the refills.
  EXPECT_GE(shuffled, 15);
  EXPECT_TRUE(b.ShownTiles().empty());
  EXPECT_EQ(b.main->progresText->text, "solved 20 of 20");

  SaveValue s = b.Saved();
  EXPECT_EQ(s.progress_ended_levels[Lang()], 4);
  EXPECT_TRUE(s.indexSolvedWords[Lang()].empty());
  EXPECT_TRUE(s.smallhint[Lang()].empty());
  EXPECT_TRUE(s.bighint[Lang()].empty());
  EXPECT_EQ(s.dopsmall[Lang()], std::vector<int>(20, 0));
  EXPECT_EQ(s.coins, 300);
  EXPECT_EQ(fixture::Journal().Count("уровень пройден"), 1);

  EXPECT_TRUE(b.main->LevelComletedPanel->shown());
  EXPECT_TRUE(b.main->RatePanel->shown());
  EXPECT_EQ(b.h.sounds().back(), "win");
  // The rating panel lies on top; close it, then take the level-completed panel's button.
  ASSERT_TRUE(b.h.Tap("Board/RatePanel/Card/LaterButton"));
  b.h.Advance(0.5);
  EXPECT_FALSE(b.main->RatePanel->shown());
  ASSERT_TRUE(b.h.Tap("Board/LevelComletedPanel/Card/NextButton"));
  EXPECT_EQ(b.main->LevelComletedPanel->Own<platform::Animation>()->playingClip(), "ReglasPanel_close");
  b.h.Advance(0.5);
  EXPECT_EQ(b.h.engine().activeScreen(), screens::kLevelChoice);
}
