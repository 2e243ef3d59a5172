// The ad manager's start with the board, and the rewarded-video button's
// routine: when it starts, how long it waits, what it shows.

#include "ad_board.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "support/log_journal.h"

using namespace adtest;

namespace {
using StartTest = AdTest;
}

TEST_F(StartTest, SetsTheSdkUpInOrderWithTheKeyAndOneListenerThatOutlivesTheBoard) {
  const std::string key = "00112233445566778899aabbccddeeff0011223344556677";
  platform::Settings::Set(platform::Settings::kAdAppKey, key);
  fixture::Journal().Clear();
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();

  // The first board of the run asks nothing about the banner before the start.
  EXPECT_EQ(sdk.journal(), (Journal{"SetTesting(false)", "SetVideosMutedWithCalls(true)", "SetBannerListener",
                                    "SetInterstitialListener", "SetRewardedVideoListener", "SetBannersFitWidth(false)",
                                    "Initialize(8)", "Initialize(3)", "Initialize(128)"}));
  platform::AdReports* listener = sdk.bannerListener();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(sdk.interstitialListener(), listener);
  EXPECT_EQ(sdk.rewardedVideoListener(), listener);
  for (const auto& call : sdk.calls()) {
    if (call.op != "Initialize") continue;
    EXPECT_EQ(call.appKey, key);
    EXPECT_EQ(call.listener, listener);
  }
  EXPECT_EQ(Translation::adInitializerCounter, 1);
  for (const auto& line : fixture::Journal().Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;

  // The SDK never lets go of its listeners, so what it holds must not be
  // the board's component: the next board's start registers the same one.
  a.Leave();
  sdk.ClearCalls();
  a.Open();
  EXPECT_EQ(sdk.bannerListener(), listener);
  EXPECT_EQ(Translation::adInitializerCounter, 2);
}

TEST_F(StartTest, OnlyALaterStartAfterAReadyVideoStartsTheButtonRoutine) {
  struct Case {
    const char* what;
    bool videoReportedBefore;
    int startsBefore;
    bool routine;
  };
  const std::vector<Case> cases = {
      {"first start, nothing reported", false, 0, false},
      {"first start, video reported", true, 0, false},
      {"later start, nothing reported", false, 3, false},
      {"second start, video reported", true, 1, true},
      {"much later start, video reported", true, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Translation::adInitializer = c.videoReportedBefore;
    Translation::adInitializerCounter = c.startsBefore;
    platform::HeadlessAds sdk;
    AdBoard a(sdk);
    a.Open();
    EXPECT_EQ(Translation::adInitializerCounter, c.startsBefore + 1);
    a.Frames(kButtonFrames - 1);
    EXPECT_FALSE(a.ButtonShown());
    a.Frames(1);  // 15 seconds after the start
    EXPECT_EQ(a.ButtonShown(), c.routine);
    a.Frames(600);
    EXPECT_EQ(a.ButtonClips(), c.routine ? Journal{"ADSButton_start"} : Journal{});
  }
}

TEST_F(StartTest, TheButtonComesUp15SecondsAfterTheFirstReadyVideo) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  EXPECT_FALSE(a.ButtonShown());
  a.Frames(1200);  // a first board never brings the button up by itself
  EXPECT_FALSE(a.ButtonShown());

  sdk.ReportRewardedVideoLoaded();
  a.Frames(1);  // the report's work runs here and the wait begins
  EXPECT_TRUE(Translation::adInitializer);
  a.Frames(kButtonFrames - 1);
  EXPECT_FALSE(a.ButtonShown());
  a.Frames(1);
  EXPECT_TRUE(a.ButtonShown());
  EXPECT_EQ(a.ButtonAnim()->playingClip(), "ADSButton_start");
  a.Frames(30);
  EXPECT_EQ(a.button->localScale().x, 1.0f);
  EXPECT_TRUE(a.ButtonShown());
}

TEST_F(StartTest, ALaterBoardShowsTheButtonByItselfAndEveryReportAddsARoutine) {
  for (bool reportsAgain : {false, true}) {
    SCOPED_TRACE(reportsAgain ? "the SDK reports again" : "no new report");
    FreshRun();
    platform::HeadlessAds sdk;
    AdBoard a(sdk);
    a.Open();
    sdk.ReportRewardedVideoLoaded();
    a.Frames(2 * kButtonFrames);
    ASSERT_TRUE(a.ButtonShown());
    a.Leave();

    a.Open();  // the start's routine waits from here
    EXPECT_FALSE(a.ButtonShown());
    a.Frames(5 * 60 - 1);
    if (reportsAgain) sdk.ReportRewardedVideoLoaded();
    a.Frames(kButtonFrames - 5 * 60 + 1);  // 15 seconds after the start
    EXPECT_TRUE(a.ButtonShown());
    EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
    // The report's own routine ends its wait 15 seconds after the report.
    a.Frames(5 * 60 - 1);
    EXPECT_EQ(a.ButtonClips().size(), 1u);
    a.Frames(1);
    EXPECT_EQ(a.ButtonClips(), reportsAgain ? (Journal{"ADSButton_start", "ADSButton_start"}) : Journal{"ADSButton_start"});
    a.Frames(1200);
    EXPECT_EQ(a.ButtonClips().size(), reportsAgain ? 2u : 1u);
  }
}

TEST_F(StartTest, ARoutineStillWaitingWhenTheBoardGoesNeverRuns) {
  platform::HeadlessAds sdk;
  AdBoard a(sdk);
  a.Open();
  sdk.ReportRewardedVideoLoaded();
  a.Frames(1);
  const size_t boardRoutines = a.b.h.engine().pendingRoutines();
  ASSERT_GE(boardRoutines, 1u);
  a.Frames(5 * 60);
  a.Leave();
  EXPECT_EQ(a.b.h.engine().pendingRoutines(), 0u);
  a.Frames(2 * kButtonFrames);  // past the old wait: nothing runs into the freed board

  // A new board waits out its own routine from its own start.
  a.Open();
  a.Frames(kButtonFrames - 1);
  EXPECT_FALSE(a.ButtonShown());
  a.Frames(1);
  EXPECT_TRUE(a.ButtonShown());
  EXPECT_EQ(a.ButtonClips(), Journal{"ADSButton_start"});
}
