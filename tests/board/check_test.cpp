// The per-frame word check, the solve and its routines.

#include <gtest/gtest.h>

#include "board/BoardColors.h"
#include "platform/headless/HeadlessAds.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"

using fixture::Board;

namespace {
size_t Lang() { return static_cast<size_t>(Translation::languageindex); }
}  // namespace

TEST(WordCheck, AMatchWithoutItsPictureGetsABlankAndStopsTheCheck) {
  // One picture for three words: "kiwi" has it; the two "apple"s have none,
  // so the first of them stops the check and the second is never tried.
  fixture::LoadLevel({"kiwi", "apple", "apple"}, 1);
  Board b;
  b.Open();
  b.Spell(1);
  EXPECT_EQ(b.Field(), "APPLE ");
  EXPECT_EQ(fixture::Journal().Count("22222222"), 1);
  EXPECT_TRUE(b.Saved().indexSolvedWords[Lang()].empty());
  // The next tap rewrites the field without the blank.
  b.h.Tap(b.LetterTilesOf(1)[2]);
  EXPECT_EQ(b.Field(), "APPL");
}

TEST(WordCheck, SolvingRecordsScoresAndClearsTheBoardOfTheWord) {
  fixture::LoadLevel({"apple", "kiwi", "fig"}, -1, 15);
  Board b;
  b.Open();
  b.h.Tap(b.PictureTileOf(1));
  ASSERT_EQ(Translation::imageindex, 1);
  b.h.Tap(b.LetterTilesOf(2)[0]);  // a tile of another word stays selected until the solve
  b.h.Tap(b.LetterTilesOf(2)[0]);
  b.Spell(1);
  SaveValue s = b.Saved();
  EXPECT_EQ(s.indexSolvedWords[Lang()], std::vector<int>{1});
  EXPECT_EQ(s.dopsmall[Lang()][1], -1);
  EXPECT_EQ(s.coins, 207);  // level index 15 earns 7
  EXPECT_EQ(b.main->coinsText->text, "207");
  EXPECT_EQ(b.letters->textingame[1], u"67895656");
  EXPECT_EQ(b.main->countguess, 1);
  EXPECT_EQ(b.main->progresText->text, "solved 1 of 3");
  EXPECT_EQ(Translation::imageindex, -1);
  EXPECT_TRUE(b.letters->atom.empty());
  EXPECT_TRUE(b.LetterTilesOf(1).empty());
  EXPECT_EQ(b.PictureTileOf(1), nullptr);
  for (auto* t : b.panel()->children()) EXPECT_EQ(Board::Tile(t)->border->color, board::kOutlineGrey);
  for (auto* t : fixture::Objects(b.letters->ListGame)) EXPECT_FALSE(Board::Tile(t)->click);
  // The leaving tiles play their clip, then go.
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 7);
  b.h.Advance(0.5);
  EXPECT_EQ(b.panel()->childCount(), 7u);
  EXPECT_EQ(b.Field(), "");
}

TEST(WordCheck, CoinsPerWordFollowTheLevel) {
  struct Case {
    int level, coins;
  };
  for (Case c : {Case{0, 3}, Case{1, 4}, Case{2, 4}, Case{5, 5}, Case{9, 6}, Case{15, 7}, Case{40, 7}}) {
    fixture::LoadLevel({"fig", "kiwi"}, -1, c.level);
    Board b;
    b.Open();
    if (c.level == 0) b.h.Tap("Board/ReglasPanel/Card/OkButton");
    b.h.Advance(0.3);
    b.Spell(0);
    EXPECT_EQ(b.Saved().coins, 200 + c.coins) << "level " << c.level;
  }
}

TEST(WordCheck, TheLockHoldsASecondSolveForOneSecond) {
  fixture::LoadLevel({"fig", "kiwi", "plum"});
  Board b;
  b.Open();
  b.Spell(0);
  b.Spell(1);  // within the second after the first solve
  EXPECT_EQ(b.main->countguess, 1);
  EXPECT_EQ(b.Field(), "KIWI");
  b.h.Advance(0.5);  // the field-clear routine empties it, selection or not
  EXPECT_EQ(b.Field(), "");
  b.h.Advance(0.5);
  // Lock released; tapping the selected tiles off and on again solves it.
  auto kiwi = b.LetterTilesOf(1);
  for (auto* t : kiwi) b.h.Tap(t);
  EXPECT_EQ(b.Field(), "");
  for (auto* t : kiwi) b.h.Tap(t);
  EXPECT_EQ(b.main->countguess, 2);
}

TEST(WordCheck, AWordSpelledFromAnotherWordsTilesIsSolvedAndThoseTilesStay) {
  // "abef" can be spelled with the first tile of "abcd" and the first of "efgh".
  fixture::LoadLevel({"abcd", "efgh", "abef"});
  Board b;
  b.Open();
  platform::Object* ab = b.LetterTilesOf(0)[0];
  platform::Object* ef = b.LetterTilesOf(1)[0];
  b.h.Tap(ab);
  b.h.Tap(ef);
  EXPECT_EQ(b.Saved().indexSolvedWords[Lang()], std::vector<int>{2});
  EXPECT_TRUE(b.LetterTilesOf(2).empty());
  EXPECT_EQ(b.PictureTileOf(2), nullptr);
  // The tiles that were used stay on the board, deselected.
  EXPECT_EQ(b.LetterTilesOf(0).size(), 2u);
  EXPECT_EQ(b.LetterTilesOf(1).size(), 2u);
  EXPECT_FALSE(Board::Tile(ab)->click);
  EXPECT_FALSE(Board::Tile(ef)->click);
  EXPECT_EQ(Board::Tile(ab)->fullImage->color, board::kWhite);
}

TEST(WordCheck, InterstitialIsAskedAtTheFifthAndFifteenthWordCountingRestoredOnes) {
  std::vector<std::string> words;
  for (int i = 0; i < 16; ++i) words.push_back(std::string(1, static_cast<char>('a' + i)) + "x");
  struct Case {
    int restored;
    std::vector<int> asksAfterSolve;  // solve numbers (1 = first solve on this board) that ask
  };
  for (const Case& c : {Case{0, {5, 15}}, Case{4, {1, 11}}, Case{5, {10}}}) {
    fixture::LoadLevel(words);
    Board b;
    platform::HeadlessAds ads;
    ads.Load(3);
    b.Save([&](SaveValue& s) {
      for (int i = 0; i < c.restored; ++i) s.indexSolvedWords[Lang()].push_back(i);
    });
    b.Open();
    std::vector<int> asked;
    for (int n = 1; c.restored + n <= 16; ++n) {
      const int before = ads.Count("Show", 3);
      b.Spell(c.restored + n - 1);
      b.h.Advance(1.0);
      if (ads.Count("Show", 3) > before) asked.push_back(n);
    }
    EXPECT_EQ(asked, c.asksAfterSolve) << "restored " << c.restored;
  }
}

TEST(WordCheck, TheTwentiethSolveStartsNoRefill) {
  // Twenty short words, then a long one that the board cannot hold whole.
  std::vector<std::string> words;
  for (int i = 0; i < 20; ++i) words.push_back(std::string(1, static_cast<char>('a' + i)) + "q");
  words.push_back(std::string(40, 'z'));
  fixture::LoadLevel(words);
  Board b;
  b.Save([&](SaveValue& s) {
    for (int i = 0; i < 19; ++i) s.indexSolvedWords[Lang()].push_back(i);
  });
  b.Open();
  ASSERT_EQ(b.main->countguess, 19);
  ASSERT_EQ(CreateButtonWithText::howmanytiles, 20);  // word 19 whole, 18 pieces of word 20
  std::vector<platform::Object*> before = b.panel()->children();
  b.Spell(19);
  EXPECT_EQ(b.main->countguess, 20);
  b.h.Advance(1.0);
  // No refill: the rest of word 20 is not dealt; no shuffle: the order stays.
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 18);
  EXPECT_EQ(b.letters->ListGame.size(), 18u);
  std::vector<platform::Object*> after = b.panel()->children();
  before.erase(std::remove_if(before.begin(), before.end(), [&](auto* t) { return std::find(after.begin(), after.end(), t) == after.end(); }), before.end());
  EXPECT_EQ(after, before);
}

TEST(WordCheck, OfTwoEqualWordsTheLowerIsTriedFirstAndOnlyOneIsSolvedPerFrame) {
  // "fig" twice: spelling it with word 1's own tiles solves word 0, once.
  {
    fixture::LoadLevel({"fig", "fig", "kiwi"});
    Board b;
    b.Open();
    b.Spell(1);
    EXPECT_EQ(b.Saved().indexSolvedWords[Lang()], std::vector<int>{0});
    EXPECT_EQ(b.main->countguess, 1);
    EXPECT_EQ(b.LetterTilesOf(1).size(), 2u);
  }
  // Word 0 without its picture: the blank goes on and word 1 waits.
  fixture::LoadLevel({"fig", "fig", "kiwi"}, 3);
  Board b;
  b.Open();
  b.PictureTileOf(0)->Destroy();
  b.h.Frame();
  b.Spell(1);
  EXPECT_EQ(b.Field(), "FIG ");
  EXPECT_TRUE(b.Saved().indexSolvedWords[Lang()].empty());
  EXPECT_EQ(fixture::Journal().Count("22222222"), 1);
}

TEST(LevelCompletion, WinSoundAndRatingPanelFollowTheRecord) {
  struct Case {
    bool sound, rated;
  };
  for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    fixture::LoadLevel({"fig"});
    Board b;
    b.Save([&](SaveValue& s) {
      s.sound = c.sound;
      s.rate = c.rated;
    });
    b.Open();
    b.Spell(0);
    const auto& played = b.h.sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "win"), c.sound ? 1 : 0);
    EXPECT_TRUE(b.main->LevelComletedPanel->shown());
    EXPECT_EQ(b.main->RatePanel->shown(), !c.rated);
    EXPECT_EQ(b.Saved().progress_ended_levels[Lang()], 1);
    EXPECT_EQ(fixture::Journal().Count("уровень пройден"), 1);
    fixture::Journal().Clear();
    // Nothing deals or moves after the last word.
    b.h.Advance(1.0);
    EXPECT_TRUE(b.ShownTiles().empty());
  }
}

TEST(LevelCompletion, ALevelSavedWithEveryWordSolvedButNotClosedIsClosedWhenItOpens) {
  fixture::LoadLevel({"fig", "kiwi"});
  Board b;
  b.Save([](SaveValue& s) {
    s.progress_ended_levels[Lang()] = 1;
    s.indexSolvedWords[Lang()] = {1, 0};
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    s.dopsmall[Lang()][0] = s.dopsmall[Lang()][1] = -1;
  });
  b.Open();
  SaveValue s = b.Saved();
  EXPECT_EQ(s.progress_ended_levels[Lang()], 2);
  EXPECT_TRUE(s.indexSolvedWords[Lang()].empty());
  EXPECT_EQ(s.dopsmall[Lang()], std::vector<int>(20, 0));
  EXPECT_TRUE(b.main->LevelComletedPanel->shown());
  EXPECT_EQ(fixture::Journal().Count("уровень пройден"), 1);
  // A level with words still to solve opens as ever.
  fixture::LoadLevel({"fig", "kiwi"});
  Board again;
  again.Save([](SaveValue& record) { record.indexSolvedWords[Lang()] = {1}; });
  again.Open();
  EXPECT_FALSE(again.main->LevelComletedPanel->shown());
  EXPECT_EQ(again.Saved().indexSolvedWords[Lang()], std::vector<int>{1});
}

TEST(WordCheck, WordsWrittenInAnyCaseAreSolvedFromTheirTilesInEveryLanguage) {
  struct Case {
    int language;
    std::string word, field;
  };
  // Letter by letter, length kept: "ß" has no one-letter capital and stays.
  const Case cases[] = {
      {0, "New York", "NEW YORK"}, {1, "Élève", "ÉLÈVE"},   {2, "ёЖик", "ЁЖИК"},   {3, "Niño", "NIÑO"},
      {4, "Maçã", "MAÇÃ"},         {5, "Straße", "STRAßE"}, {6, "Città", "CITTÀ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Translation::languageindex = c.language;
    fixture::LoadLevel({c.word, "kiwi"});
    Board b;
    b.Open();
    b.Spell(0);
    EXPECT_EQ(b.Field(), c.field);
    EXPECT_EQ(b.Saved().indexSolvedWords[Lang()], std::vector<int>{0});
  }
}

TEST(WordCheck, ASolvedWordNeverMatchesAgainSoItsTwinIsSolvedNext) {
  // "fig" twice; word 0 is solved either on an earlier visit or just now.
  for (bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "solved on an earlier visit" : "solved in play");
    fixture::LoadLevel({"fig", "fig", "kiwi"});
    Board b;
    if (earlier) b.Save([](SaveValue& s) { s.indexSolvedWords[Lang()] = {0}; });
    b.Open();
    if (!earlier) {
      b.Spell(1);
      ASSERT_EQ(b.Saved().indexSolvedWords[Lang()], std::vector<int>{0});
      b.h.Advance(1.0);
    }
    b.Spell(1);
    EXPECT_EQ(b.Saved().indexSolvedWords[Lang()], (std::vector<int>{0, 1}));
    EXPECT_EQ(b.Field(), "FIG");
  }
}
