#pragma once
// The ad-mediation SDK as the ad manager sees it: start-up per ad type, one
// receiver for the SDK's reports, and per ad type is-loaded, can-show, show
// and hide.

#include <string>

#include "platform/services.h"

namespace platform {

// The kinds of ad, numbered as the SDK numbers them in its calls.
enum class AdType { Banner = 8, Interstitial = 3, RewardedVideo = 128 };

// What happened to an ad of a type (StartupDone: the SDK's start-up ended).
enum class AdEvent { StartupDone, Loaded, LoadFailed, Shown, ShowFailed, Clicked, Closed, Expired, Finished };

// One report of the SDK. Only the fields of its event mean anything: the
// banner's height and `precached` with Loaded, the reward with a video's
// Finished, `finished` with a video's Closed.
struct AdReport {
  AdReport() = default;
  AdReport(AdType t, AdEvent e) : type(t), event(e) {}
  AdType type = AdType::Banner;
  AdEvent event = AdEvent::StartupDone;
  int bannerHeight = 0;
  bool precached = false;
  double rewardAmount = 0;
  std::string rewardCurrency;
  bool finished = false;
};

// Receives the SDK's reports, on whatever thread the SDK sends them from.
class AdReports {
 public:
  virtual ~AdReports() = default;
  virtual void Report(const AdReport& report) = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void SetTesting(bool on) = 0;
  virtual void SetVideosMutedWithCalls(bool on) = 0;
  virtual void SetBannerListener(AdReports* listener) = 0;
  virtual void SetInterstitialListener(AdReports* listener) = 0;
  virtual void SetRewardedVideoListener(AdReports* listener) = 0;
  virtual void SetBannersFitWidth(bool on) = 0;
  virtual void Initialize(const std::string& appKey, int adType, AdReports* initListener) = 0;
  virtual bool IsLoaded(int adType) = 0;
  virtual bool CanShow(int adType) = 0;
  virtual bool Show(int adType) = 0;
  virtual void Hide(int adType) = 0;
};

}  // namespace platform
