// Loading the chosen level's content pack: on Android through the store's
// asset-pack request and the per-frame poll, on the desktop from the bundle
// file under the data folder, elsewhere not at all; and when the board opens.

#include <gtest/gtest.h>

#include "levels_support.h"
#include "platform/headless/HeadlessAssetPacks.h"
#include "support/log_journal.h"

namespace {

using lv::Session;
using platform::AssetPackStatus;
using platform::PlatformKind;

const std::vector<std::string> kLevel7 = {"hand", "eye", "nose"};
const std::vector<std::string> kLevel5 = {"moon", "star"};

// Pack 1 (levels 5 to 9) with two of its levels.
std::vector<std::pair<std::string, lv::Bytes>> Pack1() {
  auto entries = lv::LevelEntries(7, kLevel7);
  auto other = lv::LevelEntries(5, kLevel5);
  entries.insert(entries.end(), other.begin(), other.end());
  return entries;
}

// A player on Android whose current level is level index 7 (pack level_1),
// with a store that knows pack level_1, and a count of board openings.
struct Android : Session {
  platform::HeadlessAssetPacks packs;
  int boardsBuilt = 0;
  Android() {
    h.app().setPlatform(PlatformKind::Android);
    const std::string file = h.dataFolder() + "/store/level_1";
    EXPECT_TRUE(lv::WriteZip(file, Pack1()));
    packs.AddPack("level_1", file);
    Seed([](SaveValue& v) { v.progress_ended_levels[0] = 7; });
    h.engine().RegisterScreen(screens::kBoard, [this](platform::Engine& e) {
      ++boardsBuilt;
      screens::BuildBoard(e);
    });
  }
  std::shared_ptr<platform::HeadlessAssetPackRequest> Request() { return packs.latest("level_1"); }
};

TEST(Android, TheTapRequestsThePackAndThePollOpensTheBoardWhenItHasLoaded) {
  Android a;
  LevelBuild* b = a.OpenLevelChoice();
  ASSERT_TRUE(a.h.Tap(a.Entry(7)));
  ASSERT_EQ(a.packs.calls().size(), 1u);
  EXPECT_EQ(a.packs.calls()[0].packName, "level_1");
  EXPECT_TRUE(a.packs.calls()[0].accepted);
  EXPECT_EQ(b->bundleRequest, a.Request());
  EXPECT_TRUE(a.Waiting());
  EXPECT_EQ(Translation::LevelIndex, 7);

  // The store carries the request on; each status is read, none opens the board.
  for (int step = 0; step < 3; ++step) {
    a.packs.Advance("level_1");
    const int reads = a.Request()->statusReads();
    a.h.RunFrames(4);
    EXPECT_EQ(a.Request()->statusReads(), reads + 4);
    EXPECT_FALSE(a.h.engine().loadPending());
    EXPECT_FALSE(a.OnBoard());
    EXPECT_TRUE(Translation::text_asset.empty());
  }
  ASSERT_EQ(a.Request()->peekStatus(), AssetPackStatus::Loading);
  a.packs.Advance("level_1");
  ASSERT_EQ(a.Request()->peekStatus(), AssetPackStatus::Loaded);
  a.h.Frame();  // the first frame that reads Loaded
  EXPECT_TRUE(a.OnBoard());
  EXPECT_EQ(a.boardsBuilt, 1);
  EXPECT_EQ(lv::Names(Translation::text_asset), lv::Numbers({1, 2, 3}));
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1, 2, 3}));
  EXPECT_EQ(a.BoardWords(), kLevel7);
  a.h.RunFrames(30);
  EXPECT_EQ(a.boardsBuilt, 1);
  EXPECT_EQ(a.packs.calls().size(), 1u);
}

// Polls once more right after the level choice's own poll, in the same
// frame, having emptied the shared content in between.
struct PollAgain : platform::Component {
  LevelBuild* build = nullptr;
  void Update() override {
    Translation::text_asset.clear();
    Translation::sprite_asset.clear();
    build->Update();
  }
};

TEST(Android, ThePollTakesTheContentOnce) {
  // The board replaces the level choice only at the end of the frame; a
  // poll before then must not take the content again.
  Android a;
  LevelBuild* b = a.OpenLevelChoice(false);
  a.h.FindAny("LevelChoice")->AddComponent<PollAgain>()->build = b;
  a.h.Frame();
  a.h.Tap(a.Entry(7));
  a.packs.Finish("level_1");
  const int reads = a.Request()->statusReads();
  a.h.Frame();
  EXPECT_TRUE(a.OnBoard());
  EXPECT_EQ(a.boardsBuilt, 1);
  EXPECT_EQ(a.Request()->statusReads(), reads + 1);  // the second poll stops at `loaded`
  EXPECT_TRUE(Translation::text_asset.empty());
}

TEST(Android, FailedAndWaitingRequestsKeepTheWaitingPanelUp) {
  for (AssetPackStatus status :
       {AssetPackStatus::Failed, AssetPackStatus::WaitingForWifi, AssetPackStatus::RequiresUserConfirmation}) {
    SCOPED_TRACE(static_cast<int>(status));
    Android a;
    a.OpenLevelChoice();
    a.h.Tap(a.Entry(7));
    a.packs.SetStatus("level_1", status);
    const int reads = a.Request()->statusReads();
    a.h.RunFrames(120);
    EXPECT_TRUE(a.Waiting());
    EXPECT_FALSE(a.OnBoard());
    EXPECT_EQ(a.boardsBuilt, 0);
    // The poll goes on reading the status every frame.
    EXPECT_EQ(a.Request()->statusReads(), reads + 120);
    EXPECT_TRUE(Translation::text_asset.empty());
    EXPECT_TRUE(fixture::Journal().Lines().empty());  // nothing is reported
  }
}

TEST(Android, AWaitingRequestThatGoesOnStillOpensTheBoard) {
  Android a;
  a.OpenLevelChoice();
  a.h.Tap(a.Entry(7));
  a.packs.SetStatus("level_1", AssetPackStatus::WaitingForWifi);
  a.h.RunFrames(10);
  a.packs.SetStatus("level_1", AssetPackStatus::RequiresUserConfirmation);
  a.h.RunFrames(10);
  EXPECT_FALSE(a.OnBoard());
  a.packs.Finish("level_1");
  a.h.Frame();
  EXPECT_TRUE(a.OnBoard());
  EXPECT_EQ(a.BoardWords(), kLevel7);
}

TEST(Android, ASecondRequestForAnActivePackIsRefusedAndTheLaterVisitWaits) {
  Android a;
  a.OpenLevelChoice();
  a.h.Tap(a.Entry(7));
  auto first = a.Request();
  // The player leaves and comes back while the first request is still on.
  a.h.Open(screens::kMenu);
  a.OpenLevelChoice();
  LevelBuild* b = a.build();
  EXPECT_FALSE(a.Waiting());
  a.h.Tap(a.Entry(7));
  ASSERT_EQ(a.packs.calls().size(), 2u);
  EXPECT_FALSE(a.packs.calls()[1].accepted);
  EXPECT_EQ(a.Request(), first);
  EXPECT_EQ(b->bundleRequest, nullptr);
  EXPECT_TRUE(a.Waiting());
  // The first request ends, but this visit has no request of its own.
  a.packs.Finish("level_1");
  a.h.RunFrames(60);
  EXPECT_FALSE(a.OnBoard());
  EXPECT_TRUE(a.Waiting());
  EXPECT_EQ(a.boardsBuilt, 0);
  // Once it has ended the store takes a new request, and it loads.
  a.h.Open(screens::kMenu);
  a.OpenLevelChoice();
  a.h.Tap(a.Entry(7));
  EXPECT_TRUE(a.packs.calls().back().accepted);
  a.packs.Finish("level_1");
  a.h.Frame();
  EXPECT_TRUE(a.OnBoard());
}

TEST(Android, ARefusedTapInTheSameVisitLeavesTheFirstRequestInCharge) {
  Android a;
  LevelBuild* b = a.OpenLevelChoice();
  a.h.Tap(a.Entry(7));
  auto first = b->bundleRequest;
  // The same tap again (the handler, as the entry's button would run it).
  b->OnLevelTap(7, 1);
  EXPECT_EQ(a.h.sounds(), (std::vector<std::string>{"click", "click"}));
  EXPECT_EQ(a.packs.RefusedCount("level_1"), 1);
  EXPECT_EQ(b->bundleRequest, first);
  EXPECT_TRUE(a.Waiting());
  a.packs.Finish("level_1");
  a.h.Frame();
  EXPECT_TRUE(a.OnBoard());
  EXPECT_EQ(a.boardsBuilt, 1);
}

TEST(Android, WithoutAStoreNothingIsRequested) {
  Android a;
  platform::Services::current().setPacks(nullptr);
  LevelBuild* b = a.OpenLevelChoice();
  a.h.Tap(a.Entry(7));
  a.h.RunFrames(10);
  EXPECT_EQ(b->bundleRequest, nullptr);
  EXPECT_TRUE(a.Waiting());
  EXPECT_FALSE(a.OnBoard());
}

TEST(Android, APackWithoutTheLevelsAssetsOpensAnEmptyBoard) {
  Android a;
  a.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 8; });
  a.OpenLevelChoice();
  a.h.Tap(a.Entry(8));
  a.packs.Finish("level_1");
  Translation::text_asset = {{"old", "old"}};
  a.h.Frame();
  EXPECT_TRUE(a.OnBoard());
  EXPECT_TRUE(Translation::text_asset.empty());
  EXPECT_TRUE(Translation::sprite_asset.empty());
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 0);
  EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 0);
}

// The desktop: the pack's bundle file is read at the tap.

TEST(Desktop, TheTapLoadsTheBundleFileAndTheBoardOpens) {
  Session s;
  ASSERT_TRUE(lv::WriteZip(s.BundlePath(1), Pack1()));
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 5; });
  s.OpenLevelChoice();
  ASSERT_TRUE(s.h.Tap(s.Entry(5)));
  EXPECT_EQ(s.h.sounds().front(), "click");
  EXPECT_TRUE(s.OnBoard());
  EXPECT_EQ(Translation::LevelIndex, 5);
  EXPECT_EQ(s.BoardWords(), kLevel5);
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1, 2}));
  EXPECT_NEAR(Translation::sprite_asset[1]->rgba[0], 20, 8);
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

TEST(Desktop, AMissingOrUnreadableBundleLeavesTheWaitingPanelUp) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "not a zip" : "missing");
    Session s;
    if (present) lv::WriteFile(s.BundlePath(1), lv::Text("this is no archive"));
    // Level 5's pack is level_1; level_0 exists but is the wrong pack.
    ASSERT_TRUE(lv::WriteZip(s.BundlePath(0), lv::LevelEntries(5, kLevel5)));
    s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 5; });
    fixture::LoadLevel({"old", "words"});
    LevelBuild* b = s.OpenLevelChoice();
    s.h.Tap(s.Entry(5));
    s.h.RunFrames(30);
    EXPECT_TRUE(s.Waiting());
    EXPECT_FALSE(s.OnBoard());
    EXPECT_FALSE(b->level_on);
    EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
    EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 1);
    EXPECT_TRUE(Translation::sprite_asset.empty());
    EXPECT_TRUE(Translation::text_asset.empty());
    EXPECT_EQ(Translation::LevelIndex, 5);
  }
}

TEST(Desktop, ADamagedPictureStillOpensTheBoardWithWhatLoaded) {
  Session s;
  auto entries = Pack1();
  for (auto& e : entries)
    if (e.first == ContentPack::ImagePath(7, 2)) e.second = lv::Text("broken");
  ASSERT_TRUE(lv::WriteZip(s.BundlePath(1), entries));
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 7; });
  s.OpenLevelChoice();
  s.h.Tap(s.Entry(7));
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1}));
  EXPECT_EQ(lv::Names(Translation::text_asset), lv::Numbers({1, 2, 3}));
  EXPECT_TRUE(s.OnBoard());
}

TEST(Desktop, OtherPlatformsLoadNothingAndOpenTheBoardWithTheContentHeld) {
  Session s;
  s.h.app().setPlatform(PlatformKind::Other);
  ASSERT_TRUE(lv::WriteZip(s.BundlePath(0), lv::LevelEntries(0, {"cat", "sun"})));
  fixture::LoadLevel({"held", "words"}, -1, 9);
  s.OpenLevelChoice();
  s.h.Tap(s.Entry(0));
  EXPECT_TRUE(s.OnBoard());
  EXPECT_EQ(Translation::LevelIndex, 0);
  EXPECT_EQ(s.BoardWords(), (std::vector<std::string>{"held", "words"}));
}

}  // namespace
