#pragma once
// The board as the ad manager sees it: the headless SDK installed before the
// board starts, the real board screen with its rewarded-video button, and a
// way to leave the board and come back in the same run of the app.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/AdmediaManagerADS.h"
#include "platform/animation.h"
#include "platform/headless/HeadlessAds.h"
#include "support/board_fixture.h"

namespace adtest {

using Journal = std::vector<std::string>;
inline constexpr int kBanner = 8;
inline constexpr int kInterstitial = 3;
inline constexpr int kRewarded = 128;
// 15 seconds at the headless frame time.
inline constexpr int kButtonFrames = 900;

// Each test starts as a fresh run of the app would.
struct AdTest : ::testing::Test {
  void SetUp() override {
    FreshRun();
    fixture::LoadLevel({"apple", "pear", "plum"});
  }
  void TearDown() override { FreshRun(); }
  // No ad manager started and no video reported yet; each case of a table
  // calls it, since the two live for the whole process.
  static void FreshRun() {
    Translation::adInitializer = false;
    Translation::adInitializerCounter = 0;
  }
};

struct AdBoard {
  platform::HeadlessAds& sdk;
  fixture::Board b;
  AdmediaManagerADS* manager = nullptr;
  platform::Object* button = nullptr;
  const std::thread::id mainThread = std::this_thread::get_id();

  explicit AdBoard(platform::HeadlessAds& installed) : sdk(installed) {
    // Leaving the board goes to a plain screen 2.
    b.h.engine().RegisterScreen(screens::kLevelChoice, [](platform::Engine& e) { e.CreateRoot("LevelChoice"); });
  }

  // Opens the board (again) and runs its first frame, in which the ad
  // manager starts.
  void Open() {
    CreateButtonWithText::howmanytiles = 0;
    b.h.Open(screens::kBoard);
    b.root = b.h.FindAny("Board");
    b.main = b.root->Own<MainLogic>();
    b.letters = b.root->Own<CreateButtonWithText>();
    b.pictures = b.root->Own<CreateButtonWithImage>();
    manager = b.root->FindComponent<AdmediaManagerADS>();
    button = b.root->FindChild("ADSButton");
    b.h.Frame();
  }
  // Goes to screen 2 at once; the board and its ad manager are destroyed.
  void Leave() {
    b.h.engine().LoadScreen(screens::kLevelChoice);
    manager = nullptr;
    button = nullptr;
  }

  void Frames(int n) { b.h.RunFrames(n); }
  platform::Animation* ButtonAnim() const { return button->Own<platform::Animation>(); }
  std::vector<std::string> ButtonClips() const { return ButtonAnim()->playRequests(); }
  bool ButtonShown() const { return button->shownInTree(); }
  std::string CoinLabel() const { return b.main->coinsText->text; }
  int SavedCoins() { return b.Saved().coins; }
  // Brings the button up the way the game does: a ready video, then the
  // routine's wait.
  void BringUpButton() {
    sdk.ReportRewardedVideoLoaded();
    Frames(1 + kButtonFrames);
    ASSERT_TRUE(ButtonShown());
  }
};

}  // namespace adtest
