// The letter tap: selection in tapping order, colours, and the word field.

#include <gtest/gtest.h>

#include "board/BoardColors.h"
#include "screens/SoundMain.h"
#include "support/board_fixture.h"

using fixture::Board;

namespace {
struct Colours {
  platform::Color letters, fill;
};
Colours Of(platform::Object* tile) {
  auto* p = Board::Tile(tile);
  return {p->textBut->color, p->fullImage->color};
}
}  // namespace

TEST(LetterTap, SelectionBuildsTheWordInTappingOrder) {
  fixture::LoadLevel({"apple", "kiwi"});
  Board b;
  b.Open();
  auto apple = b.LetterTilesOf(0);
  ASSERT_EQ(apple.size(), 3u);
  EXPECT_EQ(b.Letters(apple[0]), "AP");
  EXPECT_EQ(b.Letters(apple[2]), "E");

  Translation::colind = 5;
  b.h.Tap(apple[0]);
  b.h.Tap(apple[1]);
  EXPECT_EQ(b.Field(), "APPL");
  b.h.Tap(apple[2]);
  // Solved at once: the field keeps the word until the routine clears it.
  EXPECT_EQ(b.Field(), "APPLE");
  EXPECT_EQ(b.Saved().indexSolvedWords[static_cast<size_t>(Translation::languageindex)], std::vector<int>{0});
}

TEST(LetterTap, DeselectingAndReselectingMovesTheTileToTheEnd) {
  // No picture, so nothing is solved while the field spells the word.
  fixture::LoadLevel({"apple"}, 0);
  Board b;
  b.Open();
  auto t = b.LetterTilesOf(0);
  const int pair = 2;
  Translation::colind = pair;
  b.h.Tap(t[0]);
  b.h.Tap(t[1]);
  Translation::colind = 6;
  b.h.Tap(t[2]);
  EXPECT_EQ(b.Field(), "APPLE ");  // matched, no picture: a blank is appended
  b.h.Tap(t[1]);
  EXPECT_EQ(b.Field(), "APE");
  EXPECT_EQ(b.letters->atom, (std::vector<platform::ObjectHandle>{t[0], t[2]}));
  b.h.Tap(t[1]);
  EXPECT_EQ(b.Field(), "APEPL");

  // Selected: white letters on the pair's fill as it was at the tap.
  EXPECT_EQ(Of(t[0]).letters, board::kWhite);
  EXPECT_EQ(Of(t[0]).fill, Translation::fullImCol[pair]);
  EXPECT_EQ(Of(t[2]).fill, Translation::fullImCol[6]);
  EXPECT_EQ(Of(t[1]).fill, Translation::fullImCol[6]);
  // Deselected: the exact float 0.196 letters on white.
  b.h.Tap(t[0]);
  EXPECT_EQ(Of(t[0]).letters, (platform::Color{0.196f, 0.196f, 0.196f, 1}));
  EXPECT_EQ(Of(t[0]).fill, (platform::Color{1, 1, 1, 1}));
  EXPECT_FALSE(Board::Tile(t[0])->click);
  EXPECT_EQ(b.Field(), "EPL");
  b.h.Tap(t[2]);
  b.h.Tap(t[1]);
  EXPECT_EQ(b.Field(), "");
  EXPECT_TRUE(b.letters->atom.empty());
}

TEST(LetterTap, PiecesShowInUpperCaseAndTheFieldIsTrimmed) {
  // "ny c" has an inner blank: its pieces are "NY" and " C".
  fixture::LoadLevel({"ny city"}, 0);
  Board b;
  b.Open();
  auto t = b.LetterTilesOf(0);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(b.Letters(t[1]), " C");
  b.h.Tap(t[1]);
  EXPECT_EQ(b.Field(), "C");
  b.h.Tap(t[2]);
  EXPECT_EQ(b.Field(), "CIT");
}

TEST(LetterTap, EachTapPlaysTheClickWhenSoundIsOn) {
  fixture::LoadLevel({"apple"});
  Board b;
  b.Open();
  SoundMain::soundStatus = true;
  b.h.Tap(b.LetterTilesOf(0)[0]);
  SoundMain::soundStatus = false;
  b.h.Tap(b.LetterTilesOf(0)[1]);
  EXPECT_EQ(b.h.sounds(), std::vector<std::string>{"click"});
}

TEST(LetterTap, ATileTappedWhileItLeavesIsNotKeptInTheSelectionOnceItIsGone) {
  fixture::LoadLevel({"kiwi", "plum", "fig"});
  Board b;
  b.Open();
  auto kiwi = b.LetterTilesOf(0);
  auto plum = b.LetterTilesOf(1);
  b.Spell(0);
  ASSERT_EQ(b.main->countguess, 1);
  // Kiwi's tiles are still shrinking away; the player taps one of them.
  ASSERT_TRUE(b.h.Tap(kiwi[0]));
  ASSERT_TRUE(b.h.Tap(kiwi[0]));
  ASSERT_EQ(b.letters->atom, std::vector<platform::ObjectHandle>{kiwi[0]});  // selected like any tile
  b.h.Advance(1.0);  // the leaving clip has ended (the tile is gone) and the lock is free
  ASSERT_TRUE(b.LetterTilesOf(0).empty());
  b.h.Tap(plum[0]);
  EXPECT_EQ(b.letters->atom, std::vector<platform::ObjectHandle>{plum[0]});
  EXPECT_EQ(b.Field(), "PL");
  b.h.Tap(plum[1]);
  EXPECT_EQ(b.Field(), "PLUM");
  EXPECT_EQ(b.main->countguess, 2);
}
