// The SDK reports on a thread of its own, at any time, also after the board
// has gone: the game acts only on its main thread, at the next frame; what
// needs no board (the ready video, the reward) is done between boards too.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "ad_board.h"

using namespace adtest;

namespace {
using ThreadTest = AdTest;
}

TEST_F(ThreadTest, ReportsActAtTheNextFrameOnTheMainThread) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  sdk.ClearCalls();

  sdk.ReportBannerLoaded();
  sdk.ReportRewardedVideoLoaded();
  sdk.ReportRewardedVideoFinished(25, "coins");
  EXPECT_EQ(sdk.reportsDelivered(), 3);
  EXPECT_NE(sdk.lastReportThread(), a.mainThread);
  // Delivered, but nothing has been done yet.
  EXPECT_TRUE(sdk.journal().empty());
  EXPECT_FALSE(Translation::adInitializer);
  EXPECT_EQ(a.SavedCoins(), 200);
  EXPECT_EQ(a.CoinLabel(), "200");
  EXPECT_EQ(a.b.h.engine().pendingRoutines(), 0u);

  a.Frames(1);
  EXPECT_TRUE(sdk.shown(kBanner));
  for (const auto& call : sdk.calls()) EXPECT_EQ(call.thread, a.mainThread) << call.op;
  EXPECT_TRUE(Translation::adInitializer);
  EXPECT_EQ(a.b.h.engine().pendingRoutines(), 1u);
  EXPECT_EQ(a.SavedCoins(), 225);
  EXPECT_EQ(a.CoinLabel(), "225");
}

TEST_F(ThreadTest, TheIgnoredReportsDoNothingOnAnyThread) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  a.BringUpButton();
  sdk.ClearCalls();
  using platform::AdEvent;
  using platform::AdType;
  platform::AdReport precachedInterstitial{AdType::Interstitial, AdEvent::Loaded};
  precachedInterstitial.precached = true;
  platform::AdReport closedUnfinished{AdType::RewardedVideo, AdEvent::Closed};
  closedUnfinished.finished = false;
  const std::vector<platform::AdReport> reports = {
      {AdType::RewardedVideo, AdEvent::StartupDone},
      {AdType::Banner, AdEvent::LoadFailed},
      {AdType::Banner, AdEvent::Shown},
      {AdType::Banner, AdEvent::ShowFailed},
      {AdType::Banner, AdEvent::Clicked},
      {AdType::Banner, AdEvent::Expired},
      precachedInterstitial,
      {AdType::Interstitial, AdEvent::LoadFailed},
      {AdType::Interstitial, AdEvent::ShowFailed},
      {AdType::Interstitial, AdEvent::Shown},
      {AdType::Interstitial, AdEvent::Closed},
      {AdType::Interstitial, AdEvent::Clicked},
      {AdType::Interstitial, AdEvent::Expired},
      {AdType::RewardedVideo, AdEvent::LoadFailed},
      {AdType::RewardedVideo, AdEvent::ShowFailed},
      {AdType::RewardedVideo, AdEvent::Shown},
      closedUnfinished,
      {AdType::RewardedVideo, AdEvent::Expired},
      {AdType::RewardedVideo, AdEvent::Clicked},
  };
  sdk.Load(kBanner);
  sdk.Load(kInterstitial);
  for (const auto& report : reports) EXPECT_TRUE(sdk.Report(report));
  a.Frames(2 * kButtonFrames);
  EXPECT_TRUE(sdk.journal().empty());
  EXPECT_EQ(a.SavedCoins(), 200);
  EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
  EXPECT_TRUE(a.ButtonShown());
}

TEST_F(ThreadTest, ReportsBetweenBoardsKeepTheReadyVideoAndTheReward) {
  enum class When { AfterTheBoardWent, BoardWentBeforeTheNextFrame, BoardReopenedBeforeTheNextFrame };
  for (When when : {When::AfterTheBoardWent, When::BoardWentBeforeTheNextFrame, When::BoardReopenedBeforeTheNextFrame}) {
    SCOPED_TRACE(static_cast<int>(when));
    FreshRun();
    platform::HeadlessAds sdk;
    AdBoard a(sdk);
    a.Open();
    auto reportAll = [&] {
      sdk.ReportBannerLoaded();
      sdk.ReportRewardedVideoLoaded();
      sdk.ReportRewardedVideoFinished(25, "coins");
    };
    if (when == When::AfterTheBoardWent) {
      a.Leave();
      a.Frames(2);
      reportAll();
    } else {
      reportAll();
      a.Leave();
    }
    if (when != When::BoardReopenedBeforeTheNextFrame) {
      sdk.ClearCalls();
      a.Frames(3);
      // Done between boards: the reward and the ready video, on the main
      // thread; the banner waits for a board to be shown on.
      EXPECT_EQ(sdk.Count("Show", kBanner), 0);
      for (const auto& call : sdk.calls()) EXPECT_EQ(call.thread, a.mainThread) << call.op;
      EXPECT_TRUE(Translation::adInitializer);
      EXPECT_EQ(a.SavedCoins(), 225);
    }

    // The next board shows the balance, asks for the banner itself and
    // brings the button up 15 seconds after it opens, with one routine only.
    a.Open();
    EXPECT_TRUE(Translation::adInitializer);
    EXPECT_EQ(a.SavedCoins(), 225);
    EXPECT_EQ(a.CoinLabel(), "225");
    EXPECT_TRUE(sdk.shown(kBanner));
    a.Frames(kButtonFrames - 1);
    EXPECT_FALSE(a.ButtonShown());
    a.Frames(1);
    EXPECT_TRUE(a.ButtonShown());
    a.Frames(2 * kButtonFrames);
    EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
  }
}

TEST_F(ThreadTest, ReportsAfterTheGameHasEndedReachNothing) {
  platform::HeadlessAds sdk;
  auto a = std::make_unique<AdBoard>(sdk);
  a->Open();
  platform::AdReports* listener = sdk.rewardedVideoListener();
  ASSERT_NE(listener, nullptr);
  const std::string save = a->b.h.keptFolder() + "/save.plomex";
  a->Leave();
  sdk.ReportRewardedVideoFinished(25, "coins");  // waits for a frame that never comes
  a.reset();  // the engine goes, with work still waiting for it

  // The SDK keeps its listener and may report on until the process ends.
  sdk.ReportBannerLoaded();
  sdk.ReportRewardedVideoLoaded();
  sdk.ReportRewardedVideoFinished(25, "coins");
  EXPECT_EQ(sdk.reportsDelivered(), 4);
  EXPECT_FALSE(Translation::adInitializer);
  EXPECT_EQ(sdk.Count("Show", kBanner), 0);
  EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(ThreadTest, ReportsRacingBoardsThatComeAndGoNeverReachAFreedBoard) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  platform::AdReports* listener = sdk.rewardedVideoListener();
  ASSERT_NE(listener, nullptr);

  using platform::AdEvent;
  using platform::AdType;
  platform::AdReport bannerLoaded{AdType::Banner, AdEvent::Loaded};
  bannerLoaded.bannerHeight = 50;
  const platform::AdReport videoLoaded{AdType::RewardedVideo, AdEvent::Loaded};
  platform::AdReport videoFinished{AdType::RewardedVideo, AdEvent::Finished};
  videoFinished.rewardAmount = 25;
  videoFinished.rewardCurrency = "coins";
  std::atomic<bool> done{false};
  std::atomic<int> finishedReports{0};
  std::thread sdkThread([&] {
    for (int i = 0; i < 300; ++i) {
      listener->Report(bannerLoaded);
      listener->Report(videoLoaded);
      listener->Report(videoFinished);
      ++finishedReports;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    done = true;
  });
  int visits = 0;
  while (!done || visits < 10) {
    a.Frames(3);
    a.Leave();
    a.Frames(2);
    a.Open();
    ++visits;
  }
  sdkThread.join();
  a.Frames(1);

  // Every finished report was credited once, on whichever board was open
  // or on none, and the label on the open board agrees with the file.
  EXPECT_EQ(a.SavedCoins(), 200 + 25 * finishedReports.load());
  EXPECT_TRUE(Translation::adInitializer);
  EXPECT_EQ(a.CoinLabel(), std::to_string(a.SavedCoins()));
}
