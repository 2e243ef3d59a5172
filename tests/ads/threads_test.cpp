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
  using L = platform::HeadlessAds::Listener;
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  a.BringUpButton();
  sdk.ClearCalls();
  const std::vector<std::pair<L, std::function<void(platform::AdListener&)>>> reports = {
      {L::Initialization, [](platform::AdListener& l) { l.onInitializationFinished(); }},
      {L::Banner, [](platform::AdListener& l) { l.onBannerFailedToLoad(); }},
      {L::Banner, [](platform::AdListener& l) { l.onBannerShown(); }},
      {L::Banner, [](platform::AdListener& l) { l.onBannerShowFailed(); }},
      {L::Banner, [](platform::AdListener& l) { l.onBannerClicked(); }},
      {L::Banner, [](platform::AdListener& l) { l.onBannerExpired(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialLoaded(true); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialFailedToLoad(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialShowFailed(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialShown(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialClosed(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialClicked(); }},
      {L::Interstitial, [](platform::AdListener& l) { l.onInterstitialExpired(); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoFailedToLoad(); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoShowFailed(); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoShown(); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoClosed(false); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoExpired(); }},
      {L::RewardedVideo, [](platform::AdListener& l) { l.onRewardedVideoClicked(); }},
  };
  sdk.Load(kBanner);
  sdk.Load(kInterstitial);
  for (const auto& [to, report] : reports) EXPECT_TRUE(sdk.Report(to, report));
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
  platform::AdListener* listener = sdk.rewardedVideoListener();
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
  platform::AdListener* listener = sdk.rewardedVideoListener();
  ASSERT_NE(listener, nullptr);

  std::atomic<bool> done{false};
  std::atomic<int> finishedReports{0};
  std::thread sdkThread([&] {
    for (int i = 0; i < 300; ++i) {
      listener->onBannerLoaded(50, false);
      listener->onRewardedVideoLoaded(false);
      listener->onRewardedVideoFinished(25, "coins");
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
