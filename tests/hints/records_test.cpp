// Hint records live in the saved progress: they outlast the board.

#include <gtest/gtest.h>

#include "hint_board.h"

using hintboard::HintBoard;
using hintboard::kOneTile;
using hintboard::Lang;

namespace {

TEST(HintRecords, APartlyHintedWordShowsItsBoughtTilesAgainForFreeAfterReopening) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.TapPicture(0);
  b.Use(kOneTile);
  b.Use(kOneTile);
  b.CloseHints();
  ASSERT_EQ(b.Coins(), 80);

  b.Reopen();
  // A fresh board: nothing is marked until the picture is tapped.
  EXPECT_EQ(b.Highlighted(), 0);
  EXPECT_EQ(b.CoinLabel(), "80");
  b.TapPicture(0);

  EXPECT_EQ(b.LabelsOf(0), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(b.Highlighted(), 3);
  EXPECT_EQ(b.Coins(), 80);
  EXPECT_EQ(b.CoinLabel(), "80");

  // The next paid hint carries on from there and finishes the word.
  b.Use(kOneTile);
  EXPECT_EQ(b.LabelsOf(0), (std::vector<std::string>{"1", "2", "3"}));
  SaveValue s = b.Saved();
  EXPECT_EQ(s.dopsmall[Lang()][0], -1);
  EXPECT_EQ(s.bighint[Lang()], std::vector<int>{0});
  EXPECT_EQ(s.smallhint[Lang()], std::vector<int>{0});
  EXPECT_EQ(s.coins, 20);
}

TEST(HintRecords, AWordRevealedWholeShowsItsWholeOrderAfterReopening) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.TapPicture(1);
  b.Use(hintboard::kOneWord);
  b.CloseHints();

  b.Reopen();
  b.TapPicture(1);

  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(b.Tile(b.PictureTileOf(1))->poriadokText->text, "0");
  EXPECT_EQ(Translation::imageindex, -1);
  EXPECT_EQ(b.Coins(), 50);
}

}  // namespace
