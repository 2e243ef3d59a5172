// Opening the board: the level as the player left it, the labels, the
// start-up shuffle and the colour pair.

#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/random.h"
#include "support/board_fixture.h"

using fixture::Board;

namespace {
size_t Lang() { return static_cast<size_t>(Translation::languageindex); }

std::vector<std::string> TwentyWords() {
  return {"apple", "pear", "plum", "kiwi", "fig", "lime", "date", "melon", "grape", "peach",
          "mango", "lemon", "berry", "olive", "guava", "papaya", "cherry", "banana", "orange", "quince"};
}

bool AnyClipPlayed(const Board& b) {
  for (auto* t : b.panel()->children())
    if (!t->FindComponent<platform::Animation>()->playRequests().empty()) return true;
  return false;
}
}  // namespace

TEST(BoardStartup, TheRulesPanelOpensOnTheFirstLevelOnly) {
  for (int level : {0, 1, 7}) {
    fixture::LoadLevel({"apple"}, -1, level);
    Board b;
    b.Open();
    EXPECT_EQ(b.main->ReglasPanel->shown(), level == 0) << level;
    if (level == 0) {
      EXPECT_EQ(b.main->ReglasPanel->Own<platform::Animation>()->playingClip(), "ReglasPanel_start");
    }
  }
}

TEST(BoardStartup, AFreshLevelShowsItsLabelsAndNoSolvedWords) {
  fixture::LoadLevel(TwentyWords(), -1, 3);
  Board b;
  b.Open();
  EXPECT_EQ(b.main->levelindexText->text, "level 4");
  EXPECT_EQ(b.main->progresText->text, "solved 0 of 20");
  EXPECT_EQ(b.main->coinsText->text, "200");
  EXPECT_EQ(b.main->countguess, 0);
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
  EXPECT_FALSE(AnyClipPlayed(b));  // the start-up shuffle plays no clip
  EXPECT_GE(Translation::colind, 0);
  EXPECT_LT(Translation::colind, 8);
}

TEST(BoardStartup, SolvedWordsAreRestoredAndTheirTilesTakenOff) {
  struct Case {
    int language;
    std::string progress;
  };
  for (const Case& c : {Case{0, "solved 3 of 20"}, Case{2, "найдено 3 из 20"}, Case{1, "mot 3 de 20"}}) {
    Translation::languageindex = c.language;
    fixture::LoadLevel(TwentyWords());
    Board b;
    // Word 17 was never dealt at the start; it lies beyond the first twenty tiles.
    b.Save([](SaveValue& s) { s.indexSolvedWords[Lang()] = {2, 0, 17}; });
    b.Open();
    EXPECT_EQ(b.main->progresText->text, c.progress);
    EXPECT_EQ(b.main->countguess, 3);
    for (int i : {0, 2, 17}) {
      EXPECT_EQ(b.letters->textingame[static_cast<size_t>(i)], u"67895656");
      EXPECT_TRUE(b.LetterTilesOf(i).empty());
      EXPECT_EQ(b.PictureTileOf(i), nullptr);
    }
    EXPECT_EQ(b.letters->textingame[1], u"pear");
    // The saved order of solving is kept.
    EXPECT_EQ(b.Saved().indexSolvedWords[Lang()], (std::vector<int>{2, 0, 17}));
    // The refill brought the board back to twenty tiles, no clip played.
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
    b.h.Frame();
    EXPECT_EQ(b.ShownTiles().size(), 20u);
    EXPECT_FALSE(AnyClipPlayed(b));
  }
}

TEST(BoardStartup, TheShuffleNeverDrawsTheLastPlace) {
  // 14 letter tiles and 6 pictures: every move goes to a place from 0 to 12.
  fixture::LoadLevel({"abcdefgh", "ijklmnop", "qrst", "uvwx", "yz", "ab"});
  Board b;
  b.Open();
  ASSERT_EQ(b.letters->ListGame.size(), 14u);
  ASSERT_EQ(b.pictures->ListGame.size(), 6u);
  const long draws = platform::Random::draws();
  platform::Random::QueueValues(std::deque<int>(20, 999));  // every draw as high as it goes
  b.main->SuffleTransform();
  EXPECT_EQ(platform::Random::draws() - draws, 20);
  EXPECT_EQ(b.pictures->ListGame.back().Get()->index(), 12);
}

TEST(BoardStartup, AHiddenTileIsNotMovedAndDrawsNothing) {
  fixture::LoadLevel({"abcd", "efgh"});
  Board b;
  b.Open();
  platform::Object* hidden = b.letters->ListGame[0].Get();
  hidden->setShown(false);
  b.main->anim = true;
  const long draws = platform::Random::draws();
  platform::Random::QueueValues(std::deque<int>(5, 0));
  b.main->SuffleTransform();
  EXPECT_EQ(platform::Random::draws() - draws, 5);
  EXPECT_TRUE(hidden->Own<platform::Animation>()->playRequests().empty());
  EXPECT_EQ(b.letters->ListGame[1].Get()->Own<platform::Animation>()->playRequests(),
            std::vector<std::string>{"tile_shuffle"});
}

// Tiles destroyed behind the board's back stay in its lists as gone handles:
// the shuffle passes them over like hidden tiles, and a solve's deselection
// walks past them.
TEST(BoardStartup, AGoneTileLeftInTheListsIsPassedOverLikeAHiddenOne) {
  fixture::LoadLevel({"abcd", "efgh"});
  Board b;
  b.Open();
  ASSERT_EQ(b.letters->ListGame.size(), 4u);
  for (platform::Object* t : b.LetterTilesOf(1)) t->Destroy();
  b.PictureTileOf(1)->Destroy();
  b.h.Frame();
  ASSERT_EQ(b.letters->ListGame.size(), 4u);
  ASSERT_EQ(b.letters->ListGame[2].Get(), nullptr);
  const long draws = platform::Random::draws();
  b.main->SuffleTransform(true);
  EXPECT_EQ(platform::Random::draws() - draws, 3);  // two letter tiles and a picture are left
  b.Spell(0);
  EXPECT_EQ(b.main->countguess, 1);
}

TEST(BoardStartup, WithASingleLetterTileEveryTileMovesToTheFront) {
  fixture::LoadLevel({"ab", "cd", "ef"});
  Board b;
  b.Save([](SaveValue& s) { s.indexSolvedWords[Lang()] = {0, 1}; });
  b.Open();
  ASSERT_EQ(b.letters->ListGame.size(), 1u);
  b.main->SuffleTransform();
  EXPECT_EQ(b.panel()->child(0), b.pictures->ListGame.back().Get());  // the last tile moved ends first
}

TEST(BoardStartup, TheBannerIsAskedForOnOpeningAndHiddenOnLeaving) {
  fixture::LoadLevel({"apple"});
  platform::HeadlessAds ads;
  ads.Load(8);
  Translation::adInitializerCounter = 1;
  {
    Board b;
    b.Open();
    EXPECT_TRUE(ads.shown(8));
    b.h.engine().RegisterScreen(2, [](platform::Engine& e) { e.CreateRoot("LevelChoice"); });
    b.h.engine().LoadScreen(2);
    EXPECT_FALSE(ads.shown(8));
    EXPECT_EQ(ads.Count("Hide", 8), 1);
  }
}

TEST(BoardStartup, TheBackKeyLeavesTheBoardForTheLevelChoice) {
  fixture::LoadLevel({"apple"});
  Board b;
  b.Open();
  b.h.PressBack();
  EXPECT_EQ(b.h.engine().activeScreen(), screens::kLevelChoice);
}
