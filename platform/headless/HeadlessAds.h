#pragma once
// The headless ad SDK: nothing is loaded until a test loads it, every call the
// game makes is recorded in order, and shown/hidden state is kept per ad type.
//
//   platform::HeadlessAds ads;   // installed as platform::Ads() until destroyed
//   ads.Load(8);                 // a banner is ready
//   ads.SetCanShow(8, false);    // ...but the SDK won't show it now
//   EXPECT_EQ(ads.journal(), (std::vector<std::string>{"IsLoaded(8)", "CanShow(8)"}));
//
// Reports go out as the real SDK sends them, on a thread of the SDK's own, to
// the listener registered for their kind:
//   ads.ReportRewardedVideoLoaded();          // a video is ready, and says so
//   ads.ReportRewardedVideoFinished(0, "");   // ...and has been watched
// Each call returns once its report has been delivered (the thread is
// joined), so a test knows exactly when the report was sent.

#include <map>
#include <mutex>
#include <functional>
#include <string>
#include <thread>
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
    std::thread::id thread;          // the thread that made the call
  };

  // Which registered listener a report goes to.
  enum class Listener { Initialization, Banner, Interstitial, RewardedVideo };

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
  // True once a test (or a loaded report) has loaded an ad of the type.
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

  // Reports. Each runs `report` on a new thread with the listener of its
  // kind (the start-up listener is the one given with the latest Initialize)
  // and joins it; false, and nothing is sent, when no such listener is
  // registered.
  bool Report(Listener to, const std::function<void(AdListener&)>& report);
  // The usual ones. A loaded report first marks the ad type loaded, as the
  // SDK has loaded the ad it reports; the others change no state.
  bool ReportInitializationFinished();
  bool ReportBannerLoaded(int height = 50, bool isPrecache = false);
  bool ReportBannerFailedToLoad();
  bool ReportBannerShown();
  bool ReportInterstitialLoaded(bool isPrecache = false);
  bool ReportInterstitialClosed();
  bool ReportRewardedVideoLoaded(bool isPrecache = false);
  bool ReportRewardedVideoFailedToLoad();
  bool ReportRewardedVideoShown();
  bool ReportRewardedVideoFinished(double amount, const std::string& currency);
  bool ReportRewardedVideoClosed(bool finished);
  // How many reports have been delivered, and the thread of the latest.
  int reportsDelivered() const;
  std::thread::id lastReportThread() const;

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

  // Reports come from a thread of their own; the state is guarded so that
  // either side may read it.
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<int, TypeState> types_;
  AdListener* banner_ = nullptr;
  AdListener* interstitial_ = nullptr;
  AdListener* rewarded_ = nullptr;
  AdListener* initialization_ = nullptr;
  int reports_ = 0;
  std::thread::id lastReportThread_;
  bool installed_ = false;
  AdSdk* previous_ = nullptr;
};

}  // namespace platform
