#pragma once
// The headless ad SDK: nothing is loaded until a test loads it, every call the
// game makes is recorded in order, and shown/hidden state is kept per ad type.
//
//   platform::HeadlessAds ads;   // installed as platform::Ads() until destroyed
//   ads.Load(8);                 // a banner is ready
//   ads.SetCanShow(8, false);    // ...but the SDK won't show it now
//   EXPECT_EQ(ads.journal(), (std::vector<std::string>{"IsLoaded(8)", "CanShow(8)"}));

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform {

class HeadlessAds : public AdSdk {
 public:
  // One call the game made, with what it passed.
  struct Call {
    std::string op;                  // the AdSdk operation's name
    int adType = 0;                  // per-type operations; 0 otherwise
    bool flag = false;               // SetTesting, MuteVideosIfCallsMuted, SetSmartBanners
    std::string appKey;              // Initialize
    AdListener* listener = nullptr;  // the listener setters and Initialize
  };

  // Installs itself as platform::Ads() when `install` is set; the destructor
  // puts the previous SDK back if this one is still installed.
  explicit HeadlessAds(bool install = true);
  ~HeadlessAds() override;
  HeadlessAds(const HeadlessAds&) = delete;
  HeadlessAds& operator=(const HeadlessAds&) = delete;

  // AdSdk.
  void SetTesting(bool on) override;
  void MuteVideosIfCallsMuted(bool on) override;
  void SetBannerListener(AdListener* listener) override;
  void SetInterstitialListener(AdListener* listener) override;
  void SetRewardedVideoListener(AdListener* listener) override;
  void SetSmartBanners(bool on) override;
  void Initialize(const std::string& appKey, int adType, AdListener* initListener) override;
  // True once a test has loaded an ad of the type.
  bool IsLoaded(int adType) override;
  // True while an ad of the type is loaded and the test has not refused it
  // with SetCanShow(type, false).
  bool CanShow(int adType) override;
  // Shows the ad when it can be shown (the ad stays loaded); false otherwise.
  bool Show(int adType) override;
  void Hide(int adType) override;

  // Test controls.
  void Load(int adType);
  void Unload(int adType);
  void SetCanShow(int adType, bool canShow);

  // What the game did.
  std::vector<Call> calls() const;
  // The calls in short form, in order: "IsLoaded(8)", "CanShow(3)",
  // "Show(8)", "Hide(8)", "Initialize(128)", "SetTesting(false)",
  // "SetBannerListener", ...
  std::vector<std::string> journal() const;
  // How many calls of `op` with this ad type.
  int Count(const std::string& op, int adType) const;
  void ClearCalls();
  bool shown(int adType) const;
  int showCount(int adType) const;
  AdListener* bannerListener() const;
  AdListener* interstitialListener() const;
  AdListener* rewardedVideoListener() const;

 private:
  struct TypeState {
    bool loaded = false;
    bool canShow = true;
    bool shown = false;
    int shows = 0;
  };
  void Record(Call call);

  // The SDK's reports may one day come from a thread of their own; the
  // state is guarded so tests can read it from either side.
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<int, TypeState> types_;
  AdListener* banner_ = nullptr;
  AdListener* interstitial_ = nullptr;
  AdListener* rewarded_ = nullptr;
  bool installed_ = false;
  AdSdk* previous_ = nullptr;
};

}  // namespace platform
