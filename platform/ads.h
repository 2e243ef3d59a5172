#pragma once
// The ad-mediation SDK as the ad manager sees it: start-up per ad type,
// listeners for the SDK's reports, and per ad type is-loaded, can-show, show
// and hide.

#include <string>

namespace platform {

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onInitializationFinished() {}
  virtual void onBannerLoaded(int /*height*/, bool /*isPrecache*/) {}
  virtual void onBannerFailedToLoad() {}
  virtual void onBannerShown() {}
  virtual void onBannerShowFailed() {}
  virtual void onBannerClicked() {}
  virtual void onBannerExpired() {}
  virtual void onInterstitialLoaded(bool /*isPrecache*/) {}
  virtual void onInterstitialFailedToLoad() {}
  virtual void onInterstitialShowFailed() {}
  virtual void onInterstitialShown() {}
  virtual void onInterstitialClosed() {}
  virtual void onInterstitialClicked() {}
  virtual void onInterstitialExpired() {}
  virtual void onRewardedVideoLoaded(bool /*isPrecache*/) {}
  virtual void onRewardedVideoFailedToLoad() {}
  virtual void onRewardedVideoShowFailed() {}
  virtual void onRewardedVideoShown() {}
  virtual void onRewardedVideoFinished(double /*amount*/, const std::string& /*currency*/) {}
  virtual void onRewardedVideoClosed(bool /*finished*/) {}
  virtual void onRewardedVideoExpired() {}
  virtual void onRewardedVideoClicked() {}
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void SetTesting(bool on) = 0;
  virtual void MuteVideosIfCallsMuted(bool on) = 0;
  virtual void SetBannerListener(AdListener* listener) = 0;
  virtual void SetInterstitialListener(AdListener* listener) = 0;
  virtual void SetRewardedVideoListener(AdListener* listener) = 0;
  virtual void SetSmartBanners(bool on) = 0;
  virtual void Initialize(const std::string& appKey, int adType, AdListener* initListener) = 0;
  virtual bool IsLoaded(int adType) = 0;
  virtual bool CanShow(int adType) = 0;
  virtual bool Show(int adType) = 0;
  virtual void Hide(int adType) = 0;
};

// The SDK in use; the front end installs one.
AdSdk* Ads();
void SetAds(AdSdk* sdk);

}  // namespace platform
