// Dealing and refilling the board: which tiles go on the board, in which
// order, and when the picture tiles come.

#include <gtest/gtest.h>

#include "support/board_fixture.h"

using fixture::Board;

namespace {
// "w.k" per letter tile and "Pw" per picture tile, in dealing order, hidden
// tiles included.
std::string Dealt(const Board& b) {
  std::string s;
  for (auto* t : fixture::Objects(b.letters->ListGame)) {
    auto* p = t->Own<ProtoComponents>();
    s += (s.empty() ? "" : " ") + std::to_string(p->index) + "." + std::to_string(p->hintindex);
  }
  for (auto* t : fixture::Objects(b.pictures->ListGame))
    s += (s.empty() ? "" : " ") + std::string("P") + std::to_string(t->Own<ProtoComponents>()->index);
  return s;
}
}  // namespace

// Five words of 9, 8, 10, 7 and 6 characters: 5, 4, 5, 4 and 3 pieces.
TEST(Dealing, WorkedExampleRowByRow) {
  fixture::LoadLevel({"pineapple", "elephant", "strawberry", "giraffe", "banana"});
  Board b;
  b.h.Open(screens::kBoard);  // built, not started: the dealing runs step by step here
  b.root = b.h.FindAny("Board");
  b.main = b.root->Own<MainLogic>();
  b.letters = b.root->Own<CreateButtonWithText>();
  b.pictures = b.root->Own<CreateButtonWithImage>();

  b.letters->CreatorText();
  EXPECT_EQ(Dealt(b), "0.0 0.1 0.2 0.3 0.4 1.0 1.1 1.2 1.3 2.0 2.1 2.2 2.3 2.4 3.0 3.1 3.2");
  EXPECT_EQ(b.panel()->childCount(), 17u);
  EXPECT_EQ(b.Letters(b.letters->ListGame[16].Get()), "FF");

  b.pictures->CreatorImage();
  EXPECT_EQ(b.panel()->childCount(), 20u);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  EXPECT_EQ(Dealt(b).substr(Dealt(b).size() - 8), "P0 P1 P2");

  // The refill at start: words 0 to 2 skipped, word 3 would go on at its
  // fourth piece, but the board is full.
  b.letters->CreatorTextMainLogic2(b.pictures);
  EXPECT_EQ(b.panel()->childCount(), 20u);
  EXPECT_EQ(Translation::hintindex, 3);
}

TEST(Dealing, WorkedExampleRefillAfterTheFirstSolvedWord) {
  fixture::LoadLevel({"pineapple", "elephant", "strawberry", "giraffe", "banana"});
  Board b;
  b.Open();
  b.Spell(0);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 14);  // its 5 letters and its picture leave
  b.h.Advance(0.3);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  // Word 3 goes on at its last piece, then its picture; then word 4 whole.
  EXPECT_EQ(Dealt(b), "1.0 1.1 1.2 1.3 2.0 2.1 2.2 2.3 2.4 3.0 3.1 3.2 3.3 4.0 4.1 4.2 P1 P2 P3 P4");
  EXPECT_EQ(b.Letters(b.LetterTilesOf(3).back()), "E");
  EXPECT_EQ(b.ShownTiles().size(), 20u);
}

TEST(Dealing, ThreeWordsOfSixPiecesWaitForRoomForTheLastPicture) {
  fixture::LoadLevel({"abcdefghijkl", "mnopqrstuvwx", "yzabcdefghij"});
  Board b;
  b.Open();
  EXPECT_EQ(b.letters->ListGame.size(), 18u);
  EXPECT_EQ(b.pictures->ListGame.size(), 2u);
  EXPECT_EQ(b.PictureTileOf(2), nullptr);
  b.Spell(0);
  b.h.Advance(0.3);
  ASSERT_NE(b.PictureTileOf(2), nullptr);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 14);
}

TEST(Dealing, AHiddenTileCountsNeitherForTheSkipSetNorForItsWord) {
  fixture::LoadLevel({"abcd", "efgh"});
  Board b;
  b.Open();
  ASSERT_EQ(Dealt(b), "0.0 0.1 1.0 1.1 P0 P1");
  b.PictureTileOf(1)->setShown(false);   // word 1 no longer counts as having its picture
  b.LetterTilesOf(0)[1]->setShown(false);  // word 0 shows only its first piece
  b.PictureTileOf(0)->setShown(false);
  b.letters->CreatorTextMainLogic2(b.pictures);
  // Word 0 is dealt again from its second piece, then both pictures again.
  EXPECT_EQ(Dealt(b), "0.0 0.1 1.0 1.1 0.1 P0 P1 P0 P1");
  EXPECT_EQ(b.Letters(b.letters->ListGame[4].Get()), "CD");
}

TEST(Dealing, NoPicturesDealsOnlyLetters) {
  fixture::LoadLevel({"abcd", "efgh"}, 0);
  Board b;
  b.Open();
  EXPECT_EQ(Dealt(b), "0.0 0.1 1.0 1.1");
  // A word without a picture cannot be solved: a blank goes after it.
  b.Spell(0);
  EXPECT_EQ(b.Field(), "ABCD ");
}
