#include "ads/AdReportRelay.h"

#include "ads/AdmediaManagerADS.h"
#include "platform/engine.h"

AdReportRelay& AdReportRelay::Instance() {
  // Deliberately leaked: an SDK thread may still report while the process
  // runs its static destructors.
  static AdReportRelay* relay = new AdReportRelay();
  return *relay;
}

void AdReportRelay::Attach(AdmediaManagerADS* manager, platform::Engine* engine) {
  std::lock_guard lock(mutex_);
  manager_ = manager;
  engine_ = engine;
}

void AdReportRelay::Detach(AdmediaManagerADS* manager) {
  std::lock_guard lock(mutex_);
  if (manager_ != manager) return;
  manager_ = nullptr;
  engine_ = nullptr;
}

AdmediaManagerADS* AdReportRelay::Current() const {
  std::lock_guard lock(mutex_);
  return manager_;
}

void AdReportRelay::HandOver(std::function<void(AdmediaManagerADS&)> work) {
  std::lock_guard lock(mutex_);
  // No board open: there is no button, no coin label and no board to show a
  // banner on, so the report is dropped.
  if (!engine_) return;
  // The engine lives at least as long as the attached manager, and the
  // manager cannot be detached while the lock is held.
  engine_->RunOnMainThread([this, work = std::move(work)] {
    // On the main thread now, where managers are destroyed: the one found
    // here stays alive while the work runs.
    if (AdmediaManagerADS* manager = Current()) work(*manager);
  });
}

void AdReportRelay::Forward(const std::function<void(platform::AdListener&)>& report) {
  std::lock_guard lock(mutex_);
  if (manager_) report(*manager_);
}

void AdReportRelay::onInitializationFinished() {
  Forward([](platform::AdListener& l) { l.onInitializationFinished(); });
}
void AdReportRelay::onBannerLoaded(int height, bool isPrecache) {
  Forward([&](platform::AdListener& l) { l.onBannerLoaded(height, isPrecache); });
}
void AdReportRelay::onBannerFailedToLoad() {
  Forward([](platform::AdListener& l) { l.onBannerFailedToLoad(); });
}
void AdReportRelay::onBannerShown() {
  Forward([](platform::AdListener& l) { l.onBannerShown(); });
}
void AdReportRelay::onBannerShowFailed() {
  Forward([](platform::AdListener& l) { l.onBannerShowFailed(); });
}
void AdReportRelay::onBannerClicked() {
  Forward([](platform::AdListener& l) { l.onBannerClicked(); });
}
void AdReportRelay::onBannerExpired() {
  Forward([](platform::AdListener& l) { l.onBannerExpired(); });
}
void AdReportRelay::onInterstitialLoaded(bool isPrecache) {
  Forward([&](platform::AdListener& l) { l.onInterstitialLoaded(isPrecache); });
}
void AdReportRelay::onInterstitialFailedToLoad() {
  Forward([](platform::AdListener& l) { l.onInterstitialFailedToLoad(); });
}
void AdReportRelay::onInterstitialShowFailed() {
  Forward([](platform::AdListener& l) { l.onInterstitialShowFailed(); });
}
void AdReportRelay::onInterstitialShown() {
  Forward([](platform::AdListener& l) { l.onInterstitialShown(); });
}
void AdReportRelay::onInterstitialClosed() {
  Forward([](platform::AdListener& l) { l.onInterstitialClosed(); });
}
void AdReportRelay::onInterstitialClicked() {
  Forward([](platform::AdListener& l) { l.onInterstitialClicked(); });
}
void AdReportRelay::onInterstitialExpired() {
  Forward([](platform::AdListener& l) { l.onInterstitialExpired(); });
}
void AdReportRelay::onRewardedVideoLoaded(bool isPrecache) {
  Forward([&](platform::AdListener& l) { l.onRewardedVideoLoaded(isPrecache); });
}
void AdReportRelay::onRewardedVideoFailedToLoad() {
  Forward([](platform::AdListener& l) { l.onRewardedVideoFailedToLoad(); });
}
void AdReportRelay::onRewardedVideoShowFailed() {
  Forward([](platform::AdListener& l) { l.onRewardedVideoShowFailed(); });
}
void AdReportRelay::onRewardedVideoShown() {
  Forward([](platform::AdListener& l) { l.onRewardedVideoShown(); });
}
void AdReportRelay::onRewardedVideoFinished(double amount, const std::string& currency) {
  Forward([&](platform::AdListener& l) { l.onRewardedVideoFinished(amount, currency); });
}
void AdReportRelay::onRewardedVideoClosed(bool finished) {
  Forward([&](platform::AdListener& l) { l.onRewardedVideoClosed(finished); });
}
void AdReportRelay::onRewardedVideoExpired() {
  Forward([](platform::AdListener& l) { l.onRewardedVideoExpired(); });
}
void AdReportRelay::onRewardedVideoClicked() {
  Forward([](platform::AdListener& l) { l.onRewardedVideoClicked(); });
}
