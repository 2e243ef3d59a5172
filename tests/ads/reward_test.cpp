// The rewarded video: the button's tap, the 25 coins of a finished video, the
// coin label and the button's closing clip; and the bottom banner.

#include <filesystem>

#include "ad_board.h"
#include "screendata/Kit.h"

using namespace adtest;

namespace {
using RewardTest = AdTest;
using BannerTest = AdTest;
}  // namespace

// The credit is a fixed 25 added to the saved balance: 130 + 25 = 155 whether the SDK reports 0,
// 1000, 7.5 or -40, and whatever the currency string.
TEST_F(RewardTest, AFinishedVideoCreditsExactly25WhateverTheSdkReports) {
  struct Case {
    const char* what;
    double amount;
    std::string currency;
    // Deletes the save after the board has opened, so the credit starts from a new record's 200
    // coins, not from the 130 on the label: 200 + 25 = 225.
    bool removeFile;
    int expected;
  };
  const std::vector<Case> cases = {
      {"zero reported", 0, "coins", false, 155},
      {"the same amount", 25, "coins", false, 155},
      {"a larger amount", 1000, "gems", false, 155},
      {"a fraction", 7.5, "", false, 155},
      {"a negative amount", -40, "coins", false, 155},
      {"save file gone", 25, "coins", true, 225},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ad flags are process-wide, so without this a case would inherit the start count left by
    // the one before.
    FreshRun();
    platform::HeadlessAds sdk;
    AdBoard a(sdk);
    a.b.Save([](SaveValue& s) { s.coins = 130; });
    a.Open();
    ASSERT_EQ(a.CoinLabel(), "130");
    if (c.removeFile) std::filesystem::remove(a.b.h.keptFolder() + "/save.plomex");

    sdk.ReportRewardedVideoFinished(c.amount, c.currency);
    // A report only queues work; the coins and the label change when the next frame runs.
    a.Frames(1);
    EXPECT_EQ(a.SavedCoins(), c.expected);
    EXPECT_EQ(a.CoinLabel(), std::to_string(c.expected));
  }
}

TEST_F(RewardTest, TheCoinLabelShowsTheBalanceReadBackFromTheFile) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  ASSERT_EQ(a.CoinLabel(), "200");
  // Something else changed the file since the label was written.
  a.b.Save([](SaveValue& s) { s.coins = 480; });
  // The credit reads the file again: 480 + 25 = 505. Adding to the 200 still on the label would
  // give 225.
  sdk.ReportRewardedVideoFinished(25, "coins");
  a.Frames(1);
  EXPECT_EQ(a.SavedCoins(), 505);
  EXPECT_EQ(a.CoinLabel(), "505");
}

// Two rounds on one open board, each with its own ready report and its own 15-second wait.
// Balances go 200, 225, 250, so a reward paid twice or skipped shows up in the round where it
// happens.
TEST_F(RewardTest, EveryFinishedVideoCreditsAnewAndClosesTheButton) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    a.BringUpButton();
    ASSERT_TRUE(a.b.h.Tap(a.button));
    // The count runs on across rounds, so equality with the round number means exactly one show
    // per tap.
    EXPECT_EQ(sdk.showCount(kRewarded), round);
    sdk.ReportRewardedVideoShown();
    sdk.ReportRewardedVideoFinished(0, "");
    sdk.ReportRewardedVideoClosed(true);
    a.Frames(1);
    EXPECT_EQ(a.SavedCoins(), 200 + 25 * round);
    EXPECT_EQ(a.CoinLabel(), std::to_string(200 + 25 * round));
    EXPECT_EQ(a.ButtonAnim()->playingClip(), "ADSButton_close");
    // The closing clip takes the button off the screen.
    a.Frames(30);
    EXPECT_FALSE(a.ButtonShown());
  }
  // The board is never reopened, so the same button collects the clip requests of both rounds.
  EXPECT_EQ(a.ButtonClips(), (Journal{"ADSButton_start", "ADSButton_close", "ADSButton_start", "ADSButton_close"}));
}

TEST_F(RewardTest, AFinishedVideoWhileTheButtonIsHiddenStillCredits) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  ASSERT_FALSE(a.ButtonShown());
  sdk.ReportRewardedVideoFinished(25, "coins");
  a.Frames(1);
  EXPECT_EQ(a.SavedCoins(), 225);
  EXPECT_TRUE(a.ButtonClips().empty());  // a hidden button has no clip to be found
  EXPECT_FALSE(a.ButtonShown());
}

TEST_F(RewardTest, AVideoClosedWithoutFinishingEarnsNothingAndTheButtonStays) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  a.BringUpButton();
  a.b.h.Tap(a.button);
  // Even a close flagged as finished pays nothing; the coins come from the separate finished
  // report.
  for (bool finished : {false, true}) sdk.ReportRewardedVideoClosed(finished);
  sdk.ReportRewardedVideoFailedToLoad();
  sdk.ReportRewardedVideoShown();
  // Twice the 30 frames in which the closing clip hides the button, so a wrongly started close
  // would be seen.
  a.Frames(60);
  EXPECT_EQ(a.SavedCoins(), 200);
  EXPECT_TRUE(a.ButtonShown());
  EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
}

TEST_F(RewardTest, ATapShowsTheVideoOnlyWhenOneIsReadyAndAllowed) {
  struct Case {
    const char* what;
    bool loaded, canShow;
    // The exact SDK calls a tap makes, in order; each question is asked only if the one before was
    // answered yes.
    Journal asked;
  };
  const std::vector<Case> cases = {
      {"no video ready", false, true, {"IsLoaded(128)"}},
      {"ready, not allowed now", true, false, {"IsLoaded(128)", "CanShow(128)"}},
      {"ready and allowed", true, true, {"IsLoaded(128)", "CanShow(128)", "Show(128)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshRun();
    platform::HeadlessAds sdk;
    AdBoard a(sdk);
    a.Open();
    a.BringUpButton();
    // Must follow BringUpButton, whose ready report leaves a video loaded.
    if (!c.loaded) sdk.Unload(kRewarded);
    sdk.SetCanShow(kRewarded, c.canShow);
    // Drops the calls recorded while the board opened, leaving only those of the tap.
    sdk.ClearCalls();
    EXPECT_TRUE(a.b.h.Tap(a.button));
    EXPECT_EQ(sdk.journal(), c.asked);
    EXPECT_EQ(sdk.shown(kRewarded), c.loaded && c.canShow);
    // Nothing else changes: no coins, the button as it was.
    EXPECT_EQ(a.SavedCoins(), 200);
    EXPECT_TRUE(a.ButtonShown());
    EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
  }
}

TEST_F(RewardTest, TheButtonSitsBottomRightBetweenTheTilesAndTheScreenEdge) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  EXPECT_EQ(a.manager->adsButton, a.button);
  a.BringUpButton();
  // Lets the start clip bring the button to full scale before its rectangle is measured.
  a.Frames(30);
  const platform::Rect r = a.button->worldRect();
  const platform::Rect tiles = a.b.panel()->worldRect();
  // Rectangles are given by centre and size, with the origin at mid-screen and y pointing up, so a
  // positive cx means the right half.
  EXPECT_GT(r.cx, 0);
  EXPECT_GE(r.cx - r.w / 2, -kit::kScreenWidth / 2);
  EXPECT_LE(r.cx + r.w / 2, kit::kScreenWidth / 2);
  EXPECT_GE(r.cy - r.h / 2, -kit::kScreenHeight / 2);
  // The button's top edge may touch the lower edge of the tile panel but not overlap it.
  EXPECT_LE(r.cy + r.h / 2, tiles.cy - tiles.h / 2);
  EXPECT_EQ(a.button->FindComponent<platform::Label>()->text, "+25");
}

TEST_F(BannerTest, TheFirstBoardShowsTheBannerOnlyWhenTheSdkReportsOneLoaded) {
  struct Case {
    const char* what;
    bool canShow;
    Journal asked;
  };
  const std::vector<Case> cases = {
      {"allowed", true, {"IsLoaded(8)", "CanShow(8)", "Show(8)"}},
      {"not allowed now", false, {"IsLoaded(8)", "CanShow(8)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshRun();
    platform::HeadlessAds sdk;
    // Load makes a banner ready without reporting it, so the report further down is the only
    // trigger for showing it.
    sdk.Load(kBanner);  // ready before the board opens
    sdk.SetCanShow(kBanner, c.canShow);
    AdBoard a(sdk);
    a.Open();
    // The board asked before any ad manager had started: nothing was asked.
    EXPECT_EQ(sdk.Count("IsLoaded", kBanner), 0);
    EXPECT_FALSE(sdk.shown(kBanner));

    // The journal compared below must hold only what the report caused, not the start's setup
    // calls.
    sdk.ClearCalls();
    sdk.ReportBannerLoaded();
    a.Frames(1);
    EXPECT_EQ(sdk.journal(), c.asked);
    EXPECT_EQ(sdk.shown(kBanner), c.canShow);
  }
}

TEST_F(BannerTest, ABannerReportDoesNotLookAtTheStartCount) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  // Set after Open, because the manager's start has already raised the count to 1.
  Translation::adInitializerCounter = 0;  // as if no manager had started
  a.manager->ShowBannerAd();
  sdk.ReportBannerLoaded();
  EXPECT_EQ(sdk.showCount(kBanner), 0);  // ShowBannerAd refused; the report waits for the frame
  a.Frames(1);
  EXPECT_EQ(sdk.showCount(kBanner), 1);
}

TEST_F(BannerTest, LeavingTheBoardAsksToHideTheBannerEvenWhenNoneIsShown) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  ASSERT_FALSE(sdk.shown(kBanner));
  a.Leave();
  // Opening a board makes no Hide call, so the single one counted comes from leaving.
  EXPECT_EQ(sdk.Count("Hide", kBanner), 1);
}
