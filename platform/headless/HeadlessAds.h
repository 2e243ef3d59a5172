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
// the listener registered for their ad type (the start-up's to the start-up
// listener):
//   ads.ReportRewardedVideoLoaded();          // a video is ready, and says so
//   ads.ReportRewardedVideoFinished(0, "");   // ...and has been watched
//   ads.Report({AdType::Banner, AdEvent::Clicked});
// Each call returns once its report has been delivered (the thread is
// joined), so a test knows exactly when the report was sent.

#include <map>
#include <memory>
#include <mutex>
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
    bool flag = false;               // SetTesting, SetVideosMutedWithCalls, SetBannersFitWidth
    std::string appKey;              // Initialize
    AdReports* listener = nullptr;   // the listener setters and Initialize
    std::thread::id thread;          // the thread that made the call
  };

  // Installs itself as platform::Ads() when `install` is set; the destructor
  // puts the previous SDK back if this one is still installed.
  explicit HeadlessAds(bool install = true);
  ~HeadlessAds() override;
  HeadlessAds(const HeadlessAds&) = delete;
  HeadlessAds& operator=(const HeadlessAds&) = delete;

  // AdSdk.
  void SetTesting(bool on) override;
  void SetVideosMutedWithCalls(bool on) override;
  void SetBannerListener(AdReports* listener) override;
  void SetInterstitialListener(AdReports* listener) override;
  void SetRewardedVideoListener(AdReports* listener) override;
  void SetBannersFitWidth(bool on) override;
  void Initialize(const std::string& appKey, int adType, AdReports* initListener) override;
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

  // Reports. Each gives `report` to the listener of its ad type on a new
  // thread and joins it; a start-up report goes to the start-up listener,
  // the one given with the latest Initialize. False, and nothing is sent,
  // when no such listener is registered.
  bool Report(const AdReport& report);
  // The usual ones. A loaded report first marks the ad type loaded, as the
  // SDK has loaded the ad it reports; the others change no state.
  // The start-up's end, for the ad type of the latest Initialize.
  bool ReportStartupDone();
  bool ReportBannerLoaded(int height = 50, bool precached = false);
  bool ReportBannerFailedToLoad();
  bool ReportBannerShown();
  bool ReportInterstitialLoaded(bool precached = false);
  bool ReportInterstitialClosed();
  bool ReportRewardedVideoLoaded(bool precached = false);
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
  AdReports* bannerListener() const;
  AdReports* interstitialListener() const;
  AdReports* rewardedVideoListener() const;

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
  AdReports* banner_ = nullptr;
  AdReports* interstitial_ = nullptr;
  AdReports* rewarded_ = nullptr;
  AdReports* initialization_ = nullptr;
  int initializedType_ = 0;  // the ad type of the latest Initialize
  int reports_ = 0;
  std::thread::id lastReportThread_;
  // The context this one is installed in (null when not installed) and
  // what it held before.
  std::shared_ptr<Services> installedIn_;
  AdSdk* previous_ = nullptr;
};

}  // namespace platform
