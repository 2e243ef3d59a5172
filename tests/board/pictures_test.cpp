// The picture tap and the enlarged picture's flights.

#include <gtest/gtest.h>

#include "board/BoardColors.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"

using fixture::Board;

namespace {
// Looked up at each call, so it follows colind as it stands then; colind must not be negative, or
// the cast makes a huge index.
platform::Color Highlight() { return Translation::borderImCol[static_cast<size_t>(Translation::colind)]; }
}  // namespace

// Two pictures are tapped in turn, so the second tap must also take the highlight off the first
// one.
TEST(PictureTap, PicksTheWordAndHighlightsOnlyItsPicture) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Open();
  auto* kiwi = b.PictureTileOf(1);
  b.h.Tap(b.PictureTileOf(0));
  b.h.Tap(kiwi);
  EXPECT_EQ(Translation::imageindex, 1);
  // The loop covers letter tiles as well as pictures: kiwi's own letters must stay grey and
  // unnumbered too.
  for (auto* t : b.ShownTiles()) {
    auto* p = Board::Tile(t);
    EXPECT_EQ(p->border->color, t == kiwi ? Highlight() : board::kOutlineGrey) << p->index;
    EXPECT_EQ(p->poriadokText->text, "");
  }
  EXPECT_TRUE(fixture::Journal().Contains("загаданное слово - KIWI"));
  EXPECT_EQ(b.Saved().coins, 200);
}

TEST(PictureTap, AFullyRevealedWordShowsItsWholeOrder) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Save([](SaveValue& s) {
    // Word 0 is marked as revealed in both lists, and before Open, so that the board starts from
    // this save.
    s.bighint[static_cast<size_t>(Translation::languageindex)] = {0};
    s.dopsmall[static_cast<size_t>(Translation::languageindex)][0] = -1;
  });
  b.Open();
  b.h.Tap(b.PictureTileOf(0));
  // Unlike the tap on an unrevealed word, which sets the word's index, this one leaves no word
  // picked.
  EXPECT_EQ(Translation::imageindex, -1);
  for (auto* t : b.LetterTilesOf(0)) {
    EXPECT_EQ(Board::Tile(t)->border->color, Highlight());
    // hintindex counts from 0 and the label from 1: the pieces AP, PL and E show 1, 2 and 3.
    EXPECT_EQ(Board::Tile(t)->poriadokText->text, std::to_string(Board::Tile(t)->hintindex + 1));
  }
  // A picture tile's hintindex is -1, so the same plus one gives 0.
  EXPECT_EQ(Board::Tile(b.PictureTileOf(0))->poriadokText->text, "0");
  EXPECT_EQ(Board::Tile(b.LetterTilesOf(1)[0])->border->color, board::kOutlineGrey);
}

TEST(PictureTap, TheEnlargedPictureFliesAtFifteenUnitsASecondAndLandsExactly) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Open();
  auto* big = b.pictures->bigimage->object();
  platform::Object* tile = b.PictureTileOf(0);
  const platform::Vec3 target = b.pictures->bigImageposition->object()->position();
  // Put the target exactly one unit from the tile, straight above it.
  const platform::Vec3 from = tile->position();
  // With x and z equal the distance is exactly 1. At 15 units a second and 60 frames a second a
  // frame covers 0.25, so the flight takes four frames.
  b.pictures->bigImageposition->object()->setPosition({from.x, from.y + 1, from.z});
  (void)target;

  b.h.Tap(tile);
  EXPECT_TRUE(b.pictures->click);
  EXPECT_FLOAT_EQ(big->position().y, from.y);  // the flight begins with the next frame
  EXPECT_EQ(b.pictures->bigimage->picture, Board::Tile(tile)->fullImage->picture);
  for (int frame = 1; frame <= 3; ++frame) {
    b.h.Frame();
    EXPECT_NEAR(big->position().y, from.y + 0.25f * frame, 1e-5) << frame;
    EXPECT_TRUE(b.pictures->click);
  }
  b.h.Frame();
  // Compared exactly, unlike the frames before: the landing must not keep any rounding error from
  // the steps.
  EXPECT_EQ(big->position().y, from.y + 1);
  EXPECT_FALSE(b.pictures->click);

  // Closing flies it back to the tile.
  b.h.Tap(big);
  EXPECT_TRUE(b.pictures->click2);
  // The way back is the same single unit, so again four frames.
  b.h.RunFrames(4);
  EXPECT_FALSE(b.pictures->click2);
  EXPECT_EQ(big->position().x, from.x);
  EXPECT_EQ(big->position().y, from.y);
}

TEST(PictureTap, ASecondQuickTapFliesFromTheSecondTileAndBackToIt) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Open();
  auto* big = b.pictures->bigimage->object();
  b.h.Tap(b.PictureTileOf(0));
  // One frame into the first flight, so the second tap interrupts it.
  b.h.Frame();
  platform::Object* second = b.PictureTileOf(1);
  b.h.Tap(second);
  // No frame has run since the tap, so the tap itself must have put the picture on the second
  // tile.
  EXPECT_EQ(big->position().x, second->position().x);
  EXPECT_EQ(big->position().y, second->position().y);
  EXPECT_EQ(b.pictures->bigimage->picture, Board::Tile(second)->fullImage->picture);
  b.h.Advance(1.0);
  EXPECT_FALSE(b.pictures->click);
  b.h.Tap(big);
  b.h.Advance(1.0);
  // The return goal must be the second tile's place, not the first one's.
  EXPECT_EQ(b.pictures->slicetiledposition, second->position());
  EXPECT_EQ(big->position().x, second->position().x);
}

TEST(PictureTap, NewTilesCountOnTheBoardAndInTheirList) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Open();
  EXPECT_EQ(b.pictures->newIm, 2);
  // Three letter tiles for apple, two for kiwi and the two pictures.
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 7);
  EXPECT_EQ(Board::Tile(b.pictures->ListGame.back().Get())->index, 1);
  EXPECT_EQ(Board::Tile(b.pictures->ListGame.back().Get())->hintindex, -1);
  EXPECT_EQ(Board::Tile(b.pictures->ListGame.back().Get())->type, "image");
}
