// The desktop loads the current level's content while the player looks at
// the level choice: the tap takes it when it is in, waits for it when it is
// not, and reads the bundle again when its file changed; a visit left
// without a tap drops it and leaves the shared state as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "levels_support.h"
#include "platform/drawahead.h"
#include "support/log_journal.h"

namespace {

using lv::Session;

const std::vector<std::string> kLevel7 = {"hand", "eye", "nose"};
const std::vector<std::string> kHeld = {"old", "words"};

// The frame that opens a level looks at the load without waiting for it.
struct NoWaitInFrames {
  NoWaitInFrames() { platform::SetContentWait(0); }
  ~NoWaitInFrames() { platform::SetContentWait(-1); }
};

// Noisy pictures whose decoding takes a while, even shrunk as they decode.
std::vector<std::pair<std::string, lv::Bytes>> SlowLevel(int level, const std::vector<std::string>& words) {
  auto entries = lv::LevelEntries(level, words);
  for (auto& [path, bytes] : entries) {
    if (path.find("/image/") == std::string::npos) continue;
    unsigned noise = static_cast<unsigned>(bytes.size()) + 7;
    bytes = made::Jpeg(1600, 1600, [&](int, std::uint8_t* row) {
      for (int x = 0; x < 1600 * 3; ++x) {
        noise = noise * 1103515245u + 12345u;
        row[x] = static_cast<std::uint8_t>(noise >> 24);
      }
    }, {95, false});
  }
  return entries;
}

// A player on level index 7 (pack level_1) with a level already in the
// shared state from before.
struct Desktop : Session {
  explicit Desktop(const std::vector<std::pair<std::string, lv::Bytes>>& pack = lv::LevelEntries(7, kLevel7)) {
    EXPECT_TRUE(lv::WriteZip(BundlePath(1), pack));
    Seed([](SaveValue& v) { v.progress_ended_levels[0] = 7; });
    fixture::LoadLevel(kHeld);
    platform::TakeDrawAhead();
  }
  // The load made ahead tells the main thread when it is in.
  bool AheadIsIn() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!h.engine().handOverPending() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return h.engine().handOverPending();
  }
  bool OpensWithin(int frames) {
    for (int i = 0; i < frames && !OnBoard(); ++i) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return OnBoard();
  }
  std::vector<std::string> Held() const {
    std::vector<std::string> out;
    for (const auto& t : Translation::text_asset) out.push_back(t.name);
    return out;
  }
};

TEST(LoadAhead, TheTapTakesTheFinishedLoadAndOpensTheBoardInItsFrame) {
  NoWaitInFrames noWait;
  Desktop s;
  s.OpenLevelChoice();
  ASSERT_TRUE(s.AheadIsIn());
  s.h.Frame();
  // Loaded, but not yet the level in play.
  EXPECT_EQ(s.Held(), lv::Numbers({1, 2}));
  EXPECT_EQ(Translation::sprite_asset[0]->name, "picture0");
  // Offered to the front end to be made ready for drawing.
  EXPECT_EQ(lv::Names(platform::TakeDrawAhead()), lv::Numbers({1, 2, 3}));

  ASSERT_TRUE(s.h.Tap(s.Entry(7)));
  EXPECT_TRUE(s.OnBoard());
  EXPECT_EQ(Translation::LevelIndex, 7);
  s.h.Frame();
  EXPECT_EQ(s.BoardWords(), kLevel7);
  ASSERT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1, 2, 3}));
  for (int n = 1; n <= 3; ++n) EXPECT_NEAR(Translation::sprite_asset[static_cast<size_t>(n - 1)]->rgba[0], n * 10, 8);
  EXPECT_EQ(lv::Names(Translation::text_asset), lv::Numbers({1, 2, 3}));
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

TEST(LoadAhead, ATapBeforeTheLoadIsInShowsTheWaitingPanelUntilItIs) {
  NoWaitInFrames noWait;
  Desktop s(SlowLevel(7, kLevel7));
  s.OpenLevelChoice();
  ASSERT_TRUE(s.h.Tap(s.Entry(7)));
  EXPECT_TRUE(s.Waiting());
  EXPECT_FALSE(s.OnBoard());
  EXPECT_EQ(s.Held(), lv::Numbers({1, 2}));
  ASSERT_TRUE(s.OpensWithin(6000));
  EXPECT_EQ(s.BoardWords(), kLevel7);
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1, 2, 3}));
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

// The file the load read is not the one the tap would read: the tap loads
// as it would without a load made ahead, lines and all.
TEST(LoadAhead, ABundleChangedAfterTheListingIsReadAgainAtTheTap) {
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "replaced");
    Desktop s;
    s.OpenLevelChoice();
    ASSERT_TRUE(s.AheadIsIn());
    if (removed) {
      std::filesystem::remove(s.BundlePath(1));
    } else {
      // Another size, so that the change shows whatever the clock's grain.
      ASSERT_TRUE(lv::WriteZip(s.BundlePath(1), lv::LevelEntries(7, {"foot", "knee", "arm", "leg"})));
    }
    s.h.Tap(s.Entry(7));
    s.h.RunFrames(3);
    if (removed) {
      EXPECT_FALSE(s.OnBoard());
      EXPECT_TRUE(s.Waiting());
      EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
      EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 1);
      EXPECT_TRUE(Translation::sprite_asset.empty());
      EXPECT_TRUE(Translation::text_asset.empty());
    } else {
      ASSERT_TRUE(s.OnBoard());
      EXPECT_EQ(s.BoardWords(), (std::vector<std::string>{"foot", "knee", "arm", "leg"}));
      EXPECT_TRUE(fixture::Journal().Lines().empty());
    }
  }
}

TEST(LoadAhead, ABundleFileThatIsNoArchiveIsReportedAtTheTapOnly) {
  Desktop s;
  lv::WriteFile(s.BundlePath(1), lv::Text("this is no archive"));
  s.OpenLevelChoice();
  // The load made ahead opens the file on its own thread and gives up.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  s.h.RunFrames(2);
  EXPECT_TRUE(fixture::Journal().Lines().empty());
  EXPECT_EQ(s.Held(), lv::Numbers({1, 2}));

  s.h.Tap(s.Entry(7));
  s.h.RunFrames(3);
  EXPECT_TRUE(s.Waiting());
  EXPECT_FALSE(s.OnBoard());
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
  EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 1);
  EXPECT_EQ(fixture::Journal().Lines().size(), 3u);  // and the file's own line
  EXPECT_TRUE(Translation::sprite_asset.empty());
  EXPECT_TRUE(Translation::text_asset.empty());
}

TEST(LoadAhead, ADamagedPictureLoadedAheadIsReportedAtTheTapOnly) {
  auto pack = lv::LevelEntries(7, kLevel7);
  for (auto& e : pack)
    if (e.first == ContentPack::ImagePath(7, 2)) e.second = lv::Text("broken");
  Desktop s(pack);
  s.OpenLevelChoice();
  ASSERT_TRUE(s.AheadIsIn());
  s.h.RunFrames(2);
  EXPECT_TRUE(fixture::Journal().Lines().empty());

  s.h.Tap(s.Entry(7));
  EXPECT_TRUE(s.OnBoard());
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
  // The refusal line follows the loader's, as it would without a load made ahead.
  const auto lines = fixture::Journal().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].text.find(ContentPack::ImagePath(7, 2)), std::string::npos);
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1}));
  EXPECT_EQ(lv::Names(Translation::text_asset), lv::Numbers({1, 2, 3}));
}

// Leaving while the load runs, or after it is in, or with a damaged pack: nothing of it reaches the shared state or the log.
TEST(LoadAhead, LeavingWithoutATapDropsTheLoad) {
  struct Case {
    const char* name;
    bool slow, damaged, waitForIt;
  };
  for (const Case& c : {Case{"while loading", true, false, false}, Case{"once in", false, false, true},
                        Case{"damaged, once in", false, true, true}}) {
    SCOPED_TRACE(c.name);
    auto pack = c.slow ? SlowLevel(7, kLevel7) : lv::LevelEntries(7, kLevel7);
    for (auto& e : pack)
      if (c.damaged && e.first == ContentPack::TextPath(7, 1)) e.second = lv::Bytes(5000, 'x');
    Desktop s(pack);
    s.OpenLevelChoice();
    if (c.waitForIt) {
      ASSERT_TRUE(s.AheadIsIn());
    }
    s.h.Open(screens::kMenu);
    s.h.RunFrames(3);
    EXPECT_EQ(s.h.engine().activeScreen(), screens::kMenu);
    EXPECT_EQ(s.Held(), lv::Numbers({1, 2}));
    EXPECT_EQ(Translation::sprite_asset[0]->name, "picture0");
    EXPECT_EQ(Translation::LevelIndex, 1);
    EXPECT_TRUE(fixture::Journal().Lines().empty());
    // Its pictures went with it.
    EXPECT_TRUE(platform::TakeDrawAhead().empty());
  }
}

// Only the level that can be opened is loaded ahead, and only from its
// own pack: with every level done there is nothing to load.
TEST(LoadAhead, NothingIsLoadedWhenNoLevelCanBeOpened) {
  Desktop s;
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = screens::kLevelCount; });
  s.OpenLevelChoice();
  s.h.RunFrames(3);
  EXPECT_FALSE(s.h.engine().handOverPending());
  EXPECT_TRUE(platform::TakeDrawAhead().empty());
}

}  // namespace
