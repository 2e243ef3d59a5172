#include "ads/AdReportRelay.h"

#include "ads/AdmediaManagerADS.h"
#include "platform/engine.h"
#include "platform/mainthread.h"

AdReportRelay& AdReportRelay::Instance() {
  // Deliberately leaked: an SDK thread may still report while the process
  // runs its static destructors.
  static AdReportRelay* relay = new AdReportRelay();
  return *relay;
}

void AdReportRelay::Attach(AdmediaManagerADS* manager, platform::Engine* engine) {
  std::lock_guard lock(mutex_);
  manager_ = manager;
  mainThread_ = engine->mainThreadQueue();
}

void AdReportRelay::Detach(AdmediaManagerADS* manager) {
  std::lock_guard lock(mutex_);
  if (manager_ == manager) manager_ = nullptr;
}

AdmediaManagerADS* AdReportRelay::Current() const {
  std::lock_guard lock(mutex_);
  return manager_;
}

void AdReportRelay::HandOver(std::function<void(AdmediaManagerADS*)> work) {
  std::shared_ptr<platform::MainThreadQueue> mainThread;
  {
    std::lock_guard lock(mutex_);
    mainThread = mainThread_;
  }
  // Before any board has started there is no main thread to hand work to;
  // the SDK only learns of the relay from a starting board, so no report
  // comes that early.
  if (!mainThread) return;
  // The queue drops the work by itself once its engine has gone.
  mainThread->Post([this, work = std::move(work)] {
    // On the main thread now, where managers are made and destroyed: the one
    // found here stays alive while the work runs.
    work(Current());
  });
}

bool AdReportRelay::Forward(const std::function<void(platform::AdListener&)>& report) {
  std::lock_guard lock(mutex_);
  if (!manager_) return false;
  report(*manager_);
  return true;
}

void AdReportRelay::onInitializationFinished() {
  Forward([](platform::AdListener& l) { l.onInitializationFinished(); });
}
// The three reports that act are handed over even while no board is open:
// the work finds out on the main thread what it can still do.
void AdReportRelay::onBannerLoaded(int height, bool isPrecache) {
  if (!Forward([&](platform::AdListener& l) { l.onBannerLoaded(height, isPrecache); }))
    HandOver(&AdmediaManagerADS::BannerLoadedWork);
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
  if (!Forward([&](platform::AdListener& l) { l.onRewardedVideoLoaded(isPrecache); }))
    HandOver(&AdmediaManagerADS::RewardedVideoLoadedWork);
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
  if (!Forward([&](platform::AdListener& l) { l.onRewardedVideoFinished(amount, currency); }))
    HandOver(&AdmediaManagerADS::RewardedVideoFinishedWork);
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
