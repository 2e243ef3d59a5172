// The board's three ad requests and the conditions under which each reaches
// the SDK, checked against the headless SDK's record of calls.

#include <gtest/gtest.h>

#include "ads/AdmediaManagerADS.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/headless.h"
#include "platform/settings.h"
#include "scene.h"
#include "texts/Translation.h"

using platform::HeadlessAds;
using Journal = std::vector<std::string>;

namespace {

// Calls the banner and interstitial requests of AdmediaManagerADS and compares the exact list of
// SDK calls they cause, so a superfluous question to the SDK fails a test as surely as a missing
// one. A HeadlessAds becomes the current SDK when constructed and gives way to the previous one
// when destroyed, which lets a table case cover the fixture's SDK with a fresh, empty journal.
// Journal entries join the call and the ad type number, as in Show(8). The start counter lives in
// Translation, outside the session, so the fixture zeroes it around its tests.
constexpr int kBanner = 8;
constexpr int kInterstitial = 3;
constexpr int kRewarded = 128;

struct AdRequests : ::testing::Test {
  void SetUp() override { Translation::adInitializerCounter = 0; }
  void TearDown() override { Translation::adInitializerCounter = 0; }
  // Declaration order matters: ads is created in the engine of h, so h must be built first, and
  // sdk is destroyed before the session.
  scene::Session h;
  HeadlessAds sdk;
  AdmediaManagerADS* ads = h.engine().CreateRoot("ads")->AddComponent<AdmediaManagerADS>();
};

}  // namespace

TEST_F(AdRequests, KeyComesFromTheSettingsAndTheAdTypesAreFixed) {
  const std::string key = "0123456789abcdef0123456789abcdef0123456789abcdef";
  platform::Settings::Set(platform::Settings::kAdAppKey, key);
  // A new object is needed because the fixture's own component was constructed before the key was
  // set.
  AdmediaManagerADS fresh;
  EXPECT_EQ(fresh.AdmediaIDKey, key);
  EXPECT_EQ(fresh.ad_banner, kBanner);
  EXPECT_EQ(fresh.ad_interstial, kInterstitial);
  EXPECT_EQ(fresh.ad_rewarded, kRewarded);
  // Construction alone asks nothing of the SDK.
  EXPECT_TRUE(sdk.journal().empty());
}

TEST_F(AdRequests, BannerOnlyAfterAnEarlierStartAndWhenLoadedAndAllowed) {
  struct Case {
    const char* what;
    int counter;
    bool loaded, canShow;
    Journal expected;
    bool shown;
  };
  // The checks stop at the first refusal. With the counter at 0 not even IsLoaded is asked, and an
  // ad that is not loaded is never followed by CanShow.
  const std::vector<Case> cases = {
      {"no ad manager started yet", 0, true, true, {}, false},
      {"nothing loaded", 1, false, true, {"IsLoaded(8)"}, false},
      {"loaded, not allowed now", 1, true, false, {"IsLoaded(8)", "CanShow(8)"}, false},
      {"loaded and allowed", 1, true, true, {"IsLoaded(8)", "CanShow(8)", "Show(8)"}, true},
      {"later opening of the board", 4, true, true, {"IsLoaded(8)", "CanShow(8)", "Show(8)"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Covers the fixture's sdk until the end of this pass. The component was created earlier, so
    // it has to look up the current SDK at the time of the request.
    HeadlessAds fresh;
    Translation::adInitializerCounter = c.counter;
    if (c.loaded) fresh.Load(kBanner);
    fresh.SetCanShow(kBanner, c.canShow);
    ads->ShowBannerAd();
    EXPECT_EQ(fresh.journal(), c.expected);
    EXPECT_EQ(fresh.shown(kBanner), c.shown);
  }
}

TEST_F(AdRequests, BannerRequestLeavesTheOtherAdTypesAlone) {
  Translation::adInitializerCounter = 1;
  sdk.Load(kInterstitial);
  sdk.Load(kRewarded);
  ads->ShowBannerAd();
  // With two other types loaded, the request still stops after asking about type 8; it does not
  // fall back to another ad.
  EXPECT_EQ(sdk.journal(), Journal{"IsLoaded(8)"});
  EXPECT_FALSE(sdk.shown(kInterstitial));
}

TEST_F(AdRequests, HideAlwaysAsksTheSdk) {
  ads->HideBannerAd();  // nothing shown, nothing started
  EXPECT_EQ(sdk.journal(), Journal{"Hide(8)"});

  Translation::adInitializerCounter = 1;
  sdk.Load(kBanner);
  ads->ShowBannerAd();
  ASSERT_TRUE(sdk.shown(kBanner));
  ads->HideBannerAd();
  EXPECT_FALSE(sdk.shown(kBanner));
  // Hiding has no guard: the first call, with nothing shown and the counter at 0, counts as well
  // as the second.
  EXPECT_EQ(sdk.Count("Hide", kBanner), 2);
}

TEST_F(AdRequests, InterstitialWhenLoadedAndAllowed) {
  struct Case {
    const char* what;
    int counter;
    bool loaded, canShow;
    Journal expected;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"nothing loaded", 1, false, true, {"IsLoaded(3)"}, false},
      {"loaded, not allowed now", 1, true, false, {"IsLoaded(3)", "CanShow(3)"}, false},
      {"loaded and allowed", 1, true, true, {"IsLoaded(3)", "CanShow(3)", "Show(3)"}, true},
      // Unlike the banner, the interstitial does not wait for an earlier start.
      {"first opening of the board", 0, true, true, {"IsLoaded(3)", "CanShow(3)", "Show(3)"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessAds fresh;
    Translation::adInitializerCounter = c.counter;
    if (c.loaded) fresh.Load(kInterstitial);
    fresh.SetCanShow(kInterstitial, c.canShow);
    ads->ShowInterstialAd();
    EXPECT_EQ(fresh.journal(), c.expected);
    EXPECT_EQ(fresh.shown(kInterstitial), c.shown);
  }
}

TEST_F(AdRequests, InterstitialTwiceInALevelShowsTwice) {
  sdk.Load(kInterstitial);
  ads->ShowInterstialAd();
  ads->ShowInterstialAd();
  // One Load serves both requests, so showing does not use up the ad in the headless SDK.
  EXPECT_EQ(sdk.showCount(kInterstitial), 2);
}

TEST_F(AdRequests, WithoutAnSdkTheRequestsDoNothing) {
  platform::Services::current().setAds(nullptr);
  Translation::adInitializerCounter = 1;
  ads->ShowBannerAd();
  ads->HideBannerAd();
  ads->ShowInterstialAd();
  // Besides coping with a null SDK, the component must not go on using the one that was current
  // when it was created.
  EXPECT_TRUE(sdk.journal().empty());
}

TEST(HeadlessAdsSdk, InstallsItselfAndRefusesWhatIsNotLoaded) {
  ASSERT_EQ(platform::Ads(), nullptr);
  {
    HeadlessAds outer;
    EXPECT_EQ(platform::Ads(), &outer);
    EXPECT_FALSE(outer.Show(kBanner));
    EXPECT_FALSE(outer.shown(kBanner));
    EXPECT_FALSE(outer.CanShow(kBanner));
    outer.Load(kBanner);
    EXPECT_TRUE(outer.CanShow(kBanner));
    outer.SetCanShow(kBanner, false);
    EXPECT_FALSE(outer.Show(kBanner));
    outer.SetCanShow(kBanner, true);
    EXPECT_TRUE(outer.Show(kBanner));
    EXPECT_EQ(outer.showCount(kBanner), 1);
    outer.Unload(kBanner);
    EXPECT_FALSE(outer.IsLoaded(kBanner));
    // Show and CanShow are recorded even when the answer is no, hence the leading Show(8) before
    // anything was loaded. Load, Unload, SetCanShow, shown and showCount leave no entry.
    EXPECT_EQ(outer.journal(), (Journal{"Show(8)", "CanShow(8)", "CanShow(8)", "Show(8)", "Show(8)", "IsLoaded(8)"}));
    outer.ClearCalls();
    EXPECT_TRUE(outer.calls().empty());

    // Constructed with false, it does not install itself, so outer stays current.
    HeadlessAds silent(false);
    EXPECT_EQ(platform::Ads(), &outer);
    {
      HeadlessAds inner;
      EXPECT_EQ(platform::Ads(), &inner);
    }
    EXPECT_EQ(platform::Ads(), &outer);
  }
  EXPECT_EQ(platform::Ads(), nullptr);
}
