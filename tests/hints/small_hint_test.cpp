// The next-tile hint: prices, which word it goes to, what it shows and what
// it records, bought through the hint panel's first row.

#include <gtest/gtest.h>

#include <map>

#include "hint_board.h"
#include "platform/random.h"
#include "support/log_journal.h"

using hintboard::HintBoard;
using hintboard::kOneTile;
using hintboard::kOneWord;
using hintboard::kShuffle;
using hintboard::Lang;

namespace {

// Cases print as their names in test listings.
template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// A price at the edge of the balance, for both paid rows.
struct PriceCase {
  const char* name;
  hintboard::Row row;
  int coins;
  bool given;
};

class PaidHintPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PaidHintPrice, ABalanceEqualToThePricePaysAndOneCoinShortChangesNothing) {
  const PriceCase& c = GetParam();
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.Save([&](SaveValue& s) { s.coins = c.coins; });
  b.OpenBoard();
  b.TapPicture(0);
  b.OpenHints();
  const std::string display = b.Display();
  const hintboard::FileState file = b.SaveFile();

  b.Use(c.row);

  if (c.given) {
    EXPECT_EQ(b.Coins(), 0);
    EXPECT_EQ(b.CoinLabel(), "0");
    EXPECT_NE(b.Display(), display);
    EXPECT_EQ(b.Tile(b.LetterTilesOf(0)[0])->poriadokText->text, "1");
    EXPECT_EQ(b.Saved().smallhint[Lang()], std::vector<int>{0});
  } else {
    EXPECT_EQ(b.Display(), display);
    EXPECT_EQ(b.SaveFile(), file);
    EXPECT_EQ(b.CoinLabel(), std::to_string(c.coins));
    EXPECT_EQ(Translation::imageindex, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, PaidHintPrice,
                         ::testing::Values(PriceCase{"OneTileExactly60", kOneTile, 60, true},
                                           PriceCase{"OneTile59", kOneTile, 59, false},
                                           PriceCase{"OneWordExactly150", kOneWord, 150, true},
                                           PriceCase{"OneWord149", kOneWord, 149, false}),
                         hintboard::ByName());

TEST(NextTileHint, AThreeTileWordHintedThreeTimesIsFullyRevealedWhereverItsTilesStand) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  // Every move of the free shuffle goes to place 0, so the board ends in the
  // reverse of the order of moves and APPLE's tiles stand E, PL, AP.
  platform::Random::QueueValues({-9, -9, -9, -9, -9, -9, -9});
  b.Use(kShuffle);
  ASSERT_EQ(b.Layout(), "P1 P0 1.1 1.0 0.2 0.1 0.0");
  b.TapPicture(0);
  ASSERT_EQ(Translation::imageindex, 0);

  const std::vector<int> counts = {1, 2, -1};
  const std::vector<std::vector<std::string>> labels = {{"1", "", ""}, {"1", "2", ""}, {"1", "2", "3"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("hint " + std::to_string(i + 1));
    b.Use(kOneTile);
    EXPECT_EQ(b.Saved().dopsmall[Lang()][0], counts[i]);
    EXPECT_EQ(b.LabelsOf(0), labels[i]);
    EXPECT_EQ(b.Coins(), 200 - 60 * static_cast<int>(i + 1));
    EXPECT_EQ(b.CoinLabel(), std::to_string(b.Coins()));
  }
  EXPECT_EQ(b.Display(), "P1 P0* 1.1 1.0 0.2*:3 0.1*:2 0.0*:1");
  SaveValue s = b.Saved();
  EXPECT_EQ(s.bighint[Lang()], std::vector<int>{0});
  EXPECT_EQ(s.smallhint[Lang()], std::vector<int>{0});
  EXPECT_EQ(Translation::imageindex, -1);
}

TEST(NextTileHint, TheReShowWithNoCoinsShowsTheBoughtTilesAndWritesNothing) {
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.Save([](SaveValue& s) {
    s.coins = 0;
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    s.dopsmall[Lang()][0] = 2;
    s.smallhint[Lang()] = {0};
  });
  b.OpenBoard();
  const hintboard::FileState file = b.SaveFile();

  b.TapPicture(0);

  EXPECT_EQ(b.LabelsOf(0), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(b.Tile(b.LetterTilesOf(0)[0])->border->color, hintboard::Highlight());
  EXPECT_EQ(b.Tile(b.LetterTilesOf(0)[1])->border->color, hintboard::Highlight());
  EXPECT_EQ(b.Tile(b.LetterTilesOf(0)[2])->border->color, board::kOutlineGrey);
  EXPECT_EQ(b.Tile(b.PictureTileOf(0))->border->color, hintboard::Highlight());
  EXPECT_EQ(b.Tile(b.PictureTileOf(0))->poriadokText->text, "");
  EXPECT_EQ(b.SaveFile(), file);
  EXPECT_EQ(b.CoinLabel(), "0");
}

// One paid hint on the picked word, from a given revealed-tile count.
struct StepCase {
  const char* name;
  int word;           // apple has 3 letter tiles, kiwi 2, ox 1
  int before;         // its revealed-tile count
  int after;
  bool addsSmallhint;
  bool addsBighint;
  bool charged;
  int pickedAfter;
  int highlighted;    // tiles outlined afterwards
};

class NextTileStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(NextTileStep, CountsListsChargeAndPickedPicture) {
  const StepCase& c = GetParam();
  fixture::LoadLevel({"apple", "kiwi", "ox"});
  HintBoard b;
  b.Save([&](SaveValue& s) {
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    s.dopsmall[Lang()][static_cast<size_t>(c.word)] = c.before;
    if (c.before > 0) s.smallhint[Lang()] = {c.word};
  });
  b.OpenBoard();
  Translation::imageindex = c.word;
  const std::vector<int> smallBefore = b.Saved().smallhint[Lang()];
  const hintboard::FileState file = b.SaveFile();

  b.Use(kOneTile);

  SaveValue s = b.Saved();
  EXPECT_EQ(s.dopsmall[Lang()][static_cast<size_t>(c.word)], c.after);
  std::vector<int> smallAfter = smallBefore;
  if (c.addsSmallhint) smallAfter.push_back(c.word);
  EXPECT_EQ(s.smallhint[Lang()], smallAfter);
  EXPECT_EQ(s.bighint[Lang()], c.addsBighint ? std::vector<int>{c.word} : std::vector<int>{});
  EXPECT_EQ(s.coins, c.charged ? 140 : 200);
  if (!c.charged) {
    EXPECT_EQ(b.SaveFile(), file);
  }
  EXPECT_EQ(Translation::imageindex, c.pickedAfter);
  EXPECT_EQ(b.Highlighted(), c.highlighted);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, NextTileStep,
    ::testing::Values(StepCase{"FirstOfThree", 0, 0, 1, true, false, true, 0, 2},
                      StepCase{"SecondOfThree", 0, 1, 2, false, false, true, 0, 3},
                      StepCase{"LastOfTwo", 1, 1, -1, false, true, true, -1, 3},
                      StepCase{"SingleTileWord", 2, 0, -1, true, true, true, -1, 2},
                      // More to show than its tiles on the board: they are shown, nothing is bought.
                      StepCase{"FewerTilesThanTheCount", 1, 3, 3, false, false, false, 1, 2}),
    hintboard::ByName());

// Which word a paid hint goes to. Level: ox ax ab kiwi melon an pear at;
// words 3, 4 and 6 have two, three and two letter tiles, the others one.
struct TargetCase {
  const char* name;
  int picked;
  std::map<int, int> inProgress;  // word -> revealed tiles
  std::vector<int> revealed;      // fully revealed words
  std::vector<int> hinted;        // in smallhint with no tile revealed
  std::deque<int> draws;          // queued values for the random draws
  int target;
  int targetAfter;                // its count afterwards
  long drawsMade;
  int pickedAfter;
};

class NextTileTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(NextTileTarget, GoesToThePickedThenTheLowestInProgressThenARandomCandidate) {
  const TargetCase& c = GetParam();
  fixture::LoadLevel({"ox", "ax", "ab", "kiwi", "melon", "an", "pear", "at"});
  HintBoard b;
  b.Save([&](SaveValue& s) {
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    for (auto [w, n] : c.inProgress) {
      s.dopsmall[Lang()][static_cast<size_t>(w)] = n;
      s.smallhint[Lang()].push_back(w);
    }
    for (int w : c.revealed) {
      s.dopsmall[Lang()][static_cast<size_t>(w)] = -1;
      s.bighint[Lang()].push_back(w);
    }
    for (int w : c.hinted) s.smallhint[Lang()].push_back(w);
  });
  b.OpenBoard();
  ASSERT_EQ(b.pictures->ListGame.size(), 8u);
  Translation::imageindex = c.picked;
  b.OpenHints();
  std::vector<int> counts = b.Saved().dopsmall[Lang()];
  counts[static_cast<size_t>(c.target)] = c.targetAfter;
  platform::Random::QueueValues(c.draws);
  const long draws = platform::Random::draws();

  b.Use(kOneTile);

  EXPECT_EQ(b.Saved().dopsmall[Lang()], counts);
  EXPECT_EQ(platform::Random::draws() - draws, c.drawsMade);
  EXPECT_EQ(Translation::imageindex, c.pickedAfter);
  EXPECT_EQ(b.Tile(b.LetterTilesOf(c.target)[0])->poriadokText->text, "1");
}

INSTANTIATE_TEST_SUITE_P(
    Choice, NextTileTarget,
    ::testing::Values(
        // Candidates 2 and 7 are left, but word 4 is under way.
        TargetCase{"WordInProgressBeforeCandidates", -1, {{4, 1}}, {0, 1, 3, 5, 6}, {}, {}, 4, 2, 0, 4},
        TargetCase{"LowestWordInProgress", -1, {{3, 1}, {6, 1}}, {}, {}, {}, 3, -1, 0, -1},
        TargetCase{"PickedWordBeforeLowerInProgress", 6, {{3, 1}, {6, 1}}, {}, {}, {}, 6, -1, 0, -1},
        // Candidates 1, 2, 4, 5, 7 (0, 3 and 6 revealed): the drawn index 2 is word 4.
        TargetCase{"RandomCandidate", -1, {}, {0, 3, 6}, {}, {2}, 4, 1, 1, 4},
        // Words 1 and 2 have had a hint: candidates 4, 5, 7, and index 0 is word 4.
        TargetCase{"HintedWordsAreNeverDrawn", -1, {}, {0, 3, 6}, {1, 2}, {0}, 4, 1, 1, 4}),
    hintboard::ByName());

TEST(NextTileHint, TwoHintsInARowRevealTheSameRandomlyChosenWord) {
  fixture::LoadLevel({"apple", "melon", "kiwi"});
  HintBoard b;
  b.OpenBoard();
  b.OpenHints();
  const long draws = platform::Random::draws();
  platform::Random::QueueValues({1});

  b.Use(kOneTile);
  b.Use(kOneTile);

  EXPECT_EQ(platform::Random::draws() - draws, 1);
  EXPECT_EQ(b.LabelsOf(1), (std::vector<std::string>{"1", "2", ""}));
  SaveValue s = b.Saved();
  EXPECT_EQ(s.dopsmall[Lang()][1], 2);
  EXPECT_EQ(s.smallhint[Lang()], std::vector<int>{1});
  EXPECT_EQ(s.coins, 80);
  EXPECT_EQ(Translation::imageindex, 1);
  // The other words stay grey and unlabelled; melon's picture is outlined.
  EXPECT_EQ(b.Display().find("0.0*"), std::string::npos);
  EXPECT_EQ(b.Tile(b.PictureTileOf(1))->border->color, hintboard::Highlight());
  EXPECT_EQ(b.Highlighted(), 3);
}

// Hints that find nothing to do: a line in the log, nothing else.
struct NothingCase {
  const char* name;
  hintboard::Row row;
  std::vector<int> solved;
  std::vector<int> revealed;
  int picked;
  const char* line;
};

class NothingToHint : public ::testing::TestWithParam<NothingCase> {};

TEST_P(NothingToHint, LogsAndChargesNothing) {
  const NothingCase& c = GetParam();
  fixture::LoadLevel({"apple", "kiwi"});
  HintBoard b;
  b.Save([&](SaveValue& s) {
    s.dopsmall[Lang()] = std::vector<int>(20, 0);
    for (int w : c.solved) {
      s.indexSolvedWords[Lang()].push_back(w);
      s.dopsmall[Lang()][static_cast<size_t>(w)] = -1;
    }
    for (int w : c.revealed) {
      s.bighint[Lang()].push_back(w);
      s.dopsmall[Lang()][static_cast<size_t>(w)] = -1;
    }
  });
  b.OpenBoard();
  Translation::imageindex = c.picked;
  b.OpenHints();
  const std::string display = b.Display();
  const hintboard::FileState file = b.SaveFile();
  fixture::Journal().Clear();

  b.Use(c.row);

  EXPECT_EQ(fixture::Journal().Count(c.line), 1);
  EXPECT_EQ(b.Display(), display);
  EXPECT_EQ(b.SaveFile(), file);
  EXPECT_EQ(b.CoinLabel(), "200");
  EXPECT_EQ(Translation::imageindex, c.picked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToHint,
    ::testing::Values(
        // No pick, nothing under way, the one picture revealed, word 0 solved.
        NothingCase{"NextTileOnASolvedWordZero", kOneTile, {0}, {1}, -1, "решено"},
        NothingCase{"NextTileOnAPickedRevealedWord", kOneTile, {}, {1}, 1, "решено"},
        NothingCase{"WholeWordWithEveryPictureRevealed", kOneWord, {}, {0, 1}, -1, "нечего отгадывать"},
        NothingCase{"WholeWordEvenWithAPicturePicked", kOneWord, {}, {0, 1}, 0, "нечего отгадывать"}),
    hintboard::ByName());

}  // namespace
