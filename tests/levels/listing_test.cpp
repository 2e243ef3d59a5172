// The level choice's list: every entry current, completed or locked from the
// saved progress of the current language, the order on the screen, the badge
// of later levels, and what a tap on each kind of entry does.

#include <gtest/gtest.h>

#include "levels_support.h"
#include "levels/LevelList.h"
#include "platform/headless/HeadlessAssetPacks.h"
#include "screens/PlaySceneSettings.h"

namespace {

using lv::Session;
using platform::Object;

// StateOf derives exactly one of these from an entry's widgets; the tests expect at most one
// Current per list, and none once every listed level is done.
enum class State { Current, Completed, Locked };

// Four widget values have to agree before a state is given: Current is button on with neither
// mark, Completed is button off with the check and slider 20, Locked is button off with the lock
// and slider 0. A mixture, such as a button on under a lock, records a failure and still returns
// Locked, because the function must return something and the test runs on. The slider of a current
// entry is left out here as it varies with the solved words.
State StateOf(Object* e) {
  auto* p = Session::Proto(e);
  const bool enabled = Session::ButtonOf(e)->enabled;
  const bool lock = p->lockIm->object()->shown();
  const bool check = p->check->object()->shown();
  if (enabled && !lock && !check) return State::Current;
  if (!enabled && !lock && check && p->slider->value == 20) return State::Completed;
  if (!enabled && lock && !check && p->slider->value == 0) return State::Locked;
  ADD_FAILURE() << p->levelText->text << ": enabled " << enabled << " lock " << lock << " check " << check << " slider "
                << p->slider->value;
  return State::Locked;
}

// Takes level numbers as shown, from 1, while Session::Entry takes an index from 0: the caption
// for number 1 belongs to Entry(0).
std::vector<std::string> Captions(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("level " + std::to_string(n));
  return out;
}

TEST(Listing, ANewPlayerHasLevelOneCurrentAndEveryOtherLevelLocked) {
  Session s;  // no save file at all
  LevelBuild* b = s.OpenLevelChoice();
  EXPECT_EQ(b->chooseLevel->text, "choose level");
  EXPECT_EQ(b->pleaseWaitText->text, "please wait...");
  // Asserted, not just expected: Entry gives null for a caption it cannot find, and the loops
  // below would then dereference it.
  ASSERT_EQ(b->levelsList.size(), 10u);
  EXPECT_EQ(s.ScreenOrder(), Captions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(StateOf(s.Entry(0)), State::Current);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(StateOf(s.Entry(i)), State::Locked) << i;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Session::Proto(s.Entry(i))->slider->maximum, 20);
    EXPECT_FALSE(Session::Proto(s.Entry(i))->newText->object()->shown());
    EXPECT_EQ(Session::Proto(s.Entry(i))->fullImage->picture, b->level_sprite[static_cast<size_t>(i)]);
  }
  EXPECT_FALSE(s.Waiting());
  EXPECT_FALSE(s.h.FindAny("LevelChoice/InportmantInfoPanel")->shown());
  // Reading the progress never writes it.
  EXPECT_FALSE(platform::Files::FileExists(s.h.keptFolder() + "/save.plomex"));
}

// The completed count is also the index of the current level. With 3 done, index 3 ("level 4")
// comes first, the locked levels 5 to 10 follow, and the completed 1 to 3 go to the end.
TEST(Listing, StatesAndOrderFollowTheCompletedLevelCount) {
  struct Case {
    int completed;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {1, Captions({2, 3, 4, 5, 6, 7, 8, 9, 10, 1})},
      {3, Captions({4, 5, 6, 7, 8, 9, 10, 1, 2, 3})},
      {9, Captions({10, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
      // Every listed level done: no entry can be opened and the list stays ascending.
      {10, Captions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {14, Captions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("completed " + std::to_string(c.completed));
    // A new session for each case starts from fresh shared state, so the progress seeded for one
    // count cannot leak into the next.
    Session s;
    s.Seed([&](SaveValue& v) {
      v.progress_ended_levels[0] = c.completed;
      // Only how many words are solved matters to the slider: these three indices give the value 3
      // checked below, whatever the indices are.
      v.indexSolvedWords[0] = {4, 0, 7};
    });
    LevelBuild* b = s.OpenLevelChoice();
    EXPECT_EQ(s.ScreenOrder(), c.order);
    for (int i = 0; i < 10; ++i) {
      // With 3 completed, indices 0 to 2 are Completed, 3 is Current and 4 to 9 are Locked. With
      // 10 or 14 the first condition holds for all ten, so no entry is Current.
      const State want = i < c.completed ? State::Completed : i == c.completed ? State::Current : State::Locked;
      EXPECT_EQ(StateOf(s.Entry(i)), want) << i;
    }
    // At 10 or more there is no current entry, and Entry(10) would return null.
    if (c.completed < 10) {
      EXPECT_EQ(Session::Proto(s.Entry(c.completed))->slider->value, 3);
    }
    // levelsList ends up with the entries highest level first.
    ASSERT_EQ(b->levelsList.size(), 10u);
    // ScreenOrder reads the children of Tlevel, so levelsList is a second order to check: it runs
    // from 10 down to 1 for each completed count, even where the screen order is rotated.
    EXPECT_EQ(Session::Proto(b->levelsList.front().Get())->levelText->text, "level 10");
    EXPECT_EQ(Session::Proto(b->levelsList.back().Get())->levelText->text, "level 1");
  }
}

// The two languages get different progress so that a mix-up shows: index 0 would put level 6 first
// with slider 1, index 2 puts level 2 first with slider 4.
TEST(Listing, TheCurrentLanguagesProgressIsListed) {
  Session s;
  s.Seed([](SaveValue& v) {
    v.progress_ended_levels[0] = 5;
    v.indexSolvedWords[0] = {2};
    v.progress_ended_levels[2] = 1;
    v.indexSolvedWords[2] = {1, 4, 5, 8};
  });
  // Has to be set before the screen opens, because the list is built in the first frame, which
  // OpenLevelChoice runs.
  Translation::languageindex = 2;
  LevelBuild* b = s.OpenLevelChoice();
  EXPECT_EQ(b->chooseLevel->text, "выбери уровень");
  EXPECT_EQ(b->pleaseWaitText->text, "пожалуйста подождите...");
  // Entry() searches for English captions, so here entries are taken by place: with one level done
  // the current one is child 0 and the completed level 1 is last, child 9.
  Object* current = b->Tlevel->child(0);
  EXPECT_EQ(Session::Proto(current)->levelText->text, "уровень 2");
  EXPECT_TRUE(Session::ButtonOf(current)->enabled);
  EXPECT_EQ(Session::Proto(current)->slider->value, 4);
  EXPECT_EQ(Session::Proto(b->Tlevel->child(9))->levelText->text, "уровень 1");
}

TEST(Listing, LevelsFromThirtyOneOnShowTheNewBadgeWhateverTheirState) {
  Session s;
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 30; });
  // The first frame is held back because it builds the list from colIndex; a count set after that
  // frame would come too late.
  LevelBuild* b = s.OpenLevelChoice(false);
  b->colIndex = 33;  // more levels than thumbnails: the rest are listed blank
  s.h.Frame();
  ASSERT_EQ(b->levelsList.size(), 33u);
  // Index 30 is the entry captioned "level 31", the first to carry the badge. With 30 levels done
  // it is current and the two after it are locked, so the badge is seen on both states.
  for (int i = 0; i < 33; ++i)
    EXPECT_EQ(Session::Proto(s.Entry(i))->newText->object()->shown(), i >= 30) << "level index " << i;
  EXPECT_EQ(StateOf(s.Entry(29)), State::Completed);
  EXPECT_EQ(StateOf(s.Entry(30)), State::Current);
  EXPECT_EQ(StateOf(s.Entry(31)), State::Locked);
  EXPECT_EQ(Session::Proto(s.Entry(32))->fullImage->picture, nullptr);
  EXPECT_EQ(Session::Proto(s.Entry(32))->newText->text, "NEW");
}

TEST(Listing, EachVisitResetsTheBoardsTileCount) {
  Session s;
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 2; });
  // Stands for a count left by an earlier board; being nonzero, it shows that opening the list
  // really sets it to 0.
  CreateButtonWithText::howmanytiles = 17;
  s.OpenLevelChoice();
  EXPECT_EQ(CreateButtonWithText::howmanytiles, 0);
}

TEST(Listing, OnlyTheCurrentEntryReactsToATap) {
  Session s;
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 2; });
  platform::HeadlessAssetPacks packs;
  s.h.app().setPlatform(platform::PlatformKind::Android);  // the screen stays while the pack loads
  s.OpenLevelChoice();
  // No level has this index, so a tap that wrongly chose a level would be seen as a change.
  Translation::LevelIndex = -5;
  // With two levels done, 0 and 1 are completed and 3 and 9 locked. Index 2, the current one, is
  // kept for the tap after the loop.
  for (int i : {0, 1, 3, 9}) {
    EXPECT_TRUE(s.h.Tap(s.Entry(i))) << i;  // the tap reaches the entry, whose button is off
    EXPECT_FALSE(s.Waiting()) << i;
  }
  EXPECT_TRUE(s.h.sounds().empty());
  EXPECT_EQ(Translation::LevelIndex, -5);
  EXPECT_TRUE(packs.calls().empty());

  EXPECT_TRUE(s.h.Tap(s.Entry(2)));
  EXPECT_EQ(s.h.sounds(), std::vector<std::string>{"click"});
  EXPECT_EQ(Translation::LevelIndex, 2);
  EXPECT_TRUE(s.Waiting());
  // The waiting panel lies over the list: nothing under it can be tapped.
  EXPECT_FALSE(s.h.Tap(s.Entry(2)));
  EXPECT_FALSE(s.h.Tap(s.Entry(5)));
  // Still one request: the two taps stopped by the panel did not ask for a pack again.
  EXPECT_EQ(packs.calls().size(), 1u);
}

TEST(Listing, TheClickIsSilentWhenSoundIsOff) {
  Session s;
  s.Seed([](SaveValue& v) { v.sound = false; });
  platform::HeadlessAssetPacks packs;
  s.h.app().setPlatform(platform::PlatformKind::Android);
  s.OpenLevelChoice();
  s.h.Tap(s.Entry(0));
  // Shows that the tap took effect; without it, an empty sound list could also mean that the tap
  // missed.
  EXPECT_TRUE(s.Waiting());
  EXPECT_TRUE(s.h.sounds().empty());
}

// A pack's number is the level index divided by five, rounded down: 4 gives 0, 5 gives 1, 12 gives
// 2. The cases sit on both sides of each boundary.
TEST(Listing, EntriesCarryThePackOfTheirGroupOfFive) {
  struct Case {
    int level;
    std::string pack;
  };
  for (const Case& c : {Case{0, "level_0"}, Case{4, "level_0"}, Case{5, "level_1"}, Case{7, "level_1"},
                        Case{9, "level_1"}, Case{10, "level_2"}, Case{12, "level_2"}}) {
    SCOPED_TRACE(c.level);
    Session s;
    // Completing c.level levels makes index c.level the current entry, the one kind that reacts to
    // a tap.
    s.Seed([&](SaveValue& v) { v.progress_ended_levels[0] = c.level; });
    platform::HeadlessAssetPacks packs;
    s.h.app().setPlatform(platform::PlatformKind::Android);
    LevelBuild* b = s.OpenLevelChoice(false);
    // Indices 10 and 12 lie beyond the ten built-in levels, so the list is lengthened before the
    // frame that builds it.
    b->colIndex = 15;
    s.h.Frame();
    ASSERT_TRUE(s.h.Tap(s.Entry(c.level)));
    ASSERT_EQ(packs.calls().size(), 1u);
    EXPECT_EQ(packs.calls()[0].packName, c.pack);
    EXPECT_EQ(Translation::LevelIndex, c.level);
  }
}

TEST(Listing, TheInformationPanelClosesWithItsButton) {
  Session s;
  LevelBuild* b = s.OpenLevelChoice();
  // Shown by hand, since the panel is hidden when the level choice opens.
  b->InportmantInfoPanel->setShown(true);
  ASSERT_TRUE(s.h.Tap("LevelChoice/InportmantInfoPanel/Card/CloseButton"));
  EXPECT_FALSE(b->InportmantInfoPanel->shown());
  EXPECT_FALSE(s.OnBoard());
}

}  // namespace

namespace {

TEST(Listing, TheDataFoldersLevelListGivesTheLevelsAndTheirThumbnails) {
  // Three levels, the middle one without a thumbnail of its own.
  Session s;
  ASSERT_TRUE(lv::WriteZip(LevelList::File(s.h.dataFolder()),
                           {{LevelList::ThumbnailPath(0), lv::Jpeg(12, 8, 200, 30, 30)},
                            {LevelList::ThumbnailPath(2), lv::Jpeg(12, 8, 30, 30, 200)}}));
  LevelBuild* b = s.OpenLevelChoice();
  // The count is the highest index plus one, 2 + 1, not the two thumbnails stored; the gap at
  // index 1 still gets an entry.
  EXPECT_EQ(b->colIndex, 3);
  EXPECT_EQ(s.ScreenOrder(), Captions({1, 2, 3}));
  const auto thumb = [&](int i) { return Session::Proto(s.Entry(i))->fullImage->picture; };
  ASSERT_TRUE(thumb(0) && thumb(1) && thumb(2));
  EXPECT_EQ(thumb(0)->width, 12);
  // JPEG is lossy, so colours are compared within 8. In rgba, place 0 is red and place 2 is blue,
  // which tells the two thumbnails apart.
  EXPECT_NEAR(thumb(0)->rgba[0], 200, 8);
  EXPECT_NEAR(thumb(2)->rgba[2], 200, 8);
  EXPECT_EQ(thumb(1)->name, "level_1");  // the drawn stand-in card
  // The menu offers the reset once those three are done.
  s.h.Open(screens::kMenu);
  EXPECT_EQ(s.h.FindAny("Menu")->Own<PlaySceneSettings>()->indexLevel, 3);
}

TEST(Listing, AnUnreadableLevelListListsTheBuiltInLevels) {
  Session s;
  lv::WriteFile(LevelList::File(s.h.dataFolder()), lv::Text("not an archive"));
  LevelBuild* b = s.OpenLevelChoice();
  // A list file that cannot be read counts as none at all: the number of levels and their pictures
  // both fall back to the built-in set.
  EXPECT_EQ(b->colIndex, screens::kLevelCount);
  ASSERT_EQ(b->level_sprite.size(), static_cast<size_t>(screens::kLevelCount));
  for (const auto& p : b->level_sprite) EXPECT_TRUE(p);
}

}  // namespace
