#include "platform/headless/HeadlessAds.h"

namespace platform {

HeadlessAds::HeadlessAds(bool install) {
  if (install) {
    previous_ = Ads();
    SetAds(this);
    installed_ = true;
  }
}

HeadlessAds::~HeadlessAds() {
  if (installed_ && Ads() == this) SetAds(previous_);
}

void HeadlessAds::Record(Call call) {
  call.thread = std::this_thread::get_id();
  calls_.push_back(std::move(call));
}

void HeadlessAds::SetTesting(bool on) {
  std::lock_guard lock(mutex_);
  Record({"SetTesting", 0, on, {}, nullptr, {}});
}

void HeadlessAds::MuteVideosIfCallsMuted(bool on) {
  std::lock_guard lock(mutex_);
  Record({"MuteVideosIfCallsMuted", 0, on, {}, nullptr, {}});
}

void HeadlessAds::SetBannerListener(AdListener* listener) {
  std::lock_guard lock(mutex_);
  banner_ = listener;
  Record({"SetBannerListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetInterstitialListener(AdListener* listener) {
  std::lock_guard lock(mutex_);
  interstitial_ = listener;
  Record({"SetInterstitialListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetRewardedVideoListener(AdListener* listener) {
  std::lock_guard lock(mutex_);
  rewarded_ = listener;
  Record({"SetRewardedVideoListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetSmartBanners(bool on) {
  std::lock_guard lock(mutex_);
  Record({"SetSmartBanners", 0, on, {}, nullptr, {}});
}

void HeadlessAds::Initialize(const std::string& appKey, int adType, AdListener* initListener) {
  std::lock_guard lock(mutex_);
  initialization_ = initListener;
  Record({"Initialize", adType, false, appKey, initListener, {}});
}

bool HeadlessAds::IsLoaded(int adType) {
  std::lock_guard lock(mutex_);
  Record({"IsLoaded", adType, false, {}, nullptr, {}});
  return types_[adType].loaded;
}

bool HeadlessAds::CanShow(int adType) {
  std::lock_guard lock(mutex_);
  Record({"CanShow", adType, false, {}, nullptr, {}});
  const TypeState& t = types_[adType];
  return t.loaded && t.canShow;
}

bool HeadlessAds::Show(int adType) {
  std::lock_guard lock(mutex_);
  Record({"Show", adType, false, {}, nullptr, {}});
  TypeState& t = types_[adType];
  if (!t.loaded || !t.canShow) return false;
  t.shown = true;
  ++t.shows;
  return true;
}

void HeadlessAds::Hide(int adType) {
  std::lock_guard lock(mutex_);
  Record({"Hide", adType, false, {}, nullptr, {}});
  types_[adType].shown = false;
}

void HeadlessAds::Load(int adType) {
  std::lock_guard lock(mutex_);
  types_[adType].loaded = true;
}

void HeadlessAds::Unload(int adType) {
  std::lock_guard lock(mutex_);
  types_[adType].loaded = false;
}

void HeadlessAds::SetCanShow(int adType, bool canShow) {
  std::lock_guard lock(mutex_);
  types_[adType].canShow = canShow;
}

std::vector<HeadlessAds::Call> HeadlessAds::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> HeadlessAds::journal() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) {
    if (c.op == "SetTesting" || c.op == "MuteVideosIfCallsMuted" || c.op == "SetSmartBanners")
      out.push_back(c.op + (c.flag ? "(true)" : "(false)"));
    else if (c.op == "SetBannerListener" || c.op == "SetInterstitialListener" || c.op == "SetRewardedVideoListener")
      out.push_back(c.op);
    else
      out.push_back(c.op + "(" + std::to_string(c.adType) + ")");
  }
  return out;
}

int HeadlessAds::Count(const std::string& op, int adType) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Call& c : calls_)
    if (c.op == op && c.adType == adType) ++n;
  return n;
}

void HeadlessAds::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

bool HeadlessAds::shown(int adType) const {
  std::lock_guard lock(mutex_);
  auto it = types_.find(adType);
  return it != types_.end() && it->second.shown;
}

int HeadlessAds::showCount(int adType) const {
  std::lock_guard lock(mutex_);
  auto it = types_.find(adType);
  return it == types_.end() ? 0 : it->second.shows;
}

AdListener* HeadlessAds::bannerListener() const {
  std::lock_guard lock(mutex_);
  return banner_;
}

AdListener* HeadlessAds::interstitialListener() const {
  std::lock_guard lock(mutex_);
  return interstitial_;
}

AdListener* HeadlessAds::rewardedVideoListener() const {
  std::lock_guard lock(mutex_);
  return rewarded_;
}

bool HeadlessAds::Report(Listener to, const std::function<void(AdListener&)>& report) {
  AdListener* listener = nullptr;
  {
    std::lock_guard lock(mutex_);
    switch (to) {
      case Listener::Initialization: listener = initialization_; break;
      case Listener::Banner: listener = banner_; break;
      case Listener::Interstitial: listener = interstitial_; break;
      case Listener::RewardedVideo: listener = rewarded_; break;
    }
  }
  if (!listener) return false;
  // The lock is not held while the listener runs: it may call back into
  // the SDK, as a real listener may.
  std::thread sdkThread([this, listener, &report] {
    {
      std::lock_guard lock(mutex_);
      ++reports_;
      lastReportThread_ = std::this_thread::get_id();
    }
    report(*listener);
  });
  sdkThread.join();
  return true;
}

bool HeadlessAds::ReportInitializationFinished() {
  return Report(Listener::Initialization, [](AdListener& l) { l.onInitializationFinished(); });
}

bool HeadlessAds::ReportBannerLoaded(int height, bool isPrecache) {
  Load(8);
  return Report(Listener::Banner, [=](AdListener& l) { l.onBannerLoaded(height, isPrecache); });
}

bool HeadlessAds::ReportBannerFailedToLoad() {
  return Report(Listener::Banner, [](AdListener& l) { l.onBannerFailedToLoad(); });
}

bool HeadlessAds::ReportBannerShown() {
  return Report(Listener::Banner, [](AdListener& l) { l.onBannerShown(); });
}

bool HeadlessAds::ReportInterstitialLoaded(bool isPrecache) {
  Load(3);
  return Report(Listener::Interstitial, [=](AdListener& l) { l.onInterstitialLoaded(isPrecache); });
}

bool HeadlessAds::ReportInterstitialClosed() {
  return Report(Listener::Interstitial, [](AdListener& l) { l.onInterstitialClosed(); });
}

bool HeadlessAds::ReportRewardedVideoLoaded(bool isPrecache) {
  Load(128);
  return Report(Listener::RewardedVideo, [=](AdListener& l) { l.onRewardedVideoLoaded(isPrecache); });
}

bool HeadlessAds::ReportRewardedVideoFailedToLoad() {
  return Report(Listener::RewardedVideo, [](AdListener& l) { l.onRewardedVideoFailedToLoad(); });
}

bool HeadlessAds::ReportRewardedVideoShown() {
  return Report(Listener::RewardedVideo, [](AdListener& l) { l.onRewardedVideoShown(); });
}

bool HeadlessAds::ReportRewardedVideoFinished(double amount, const std::string& currency) {
  return Report(Listener::RewardedVideo, [=](AdListener& l) { l.onRewardedVideoFinished(amount, currency); });
}

bool HeadlessAds::ReportRewardedVideoClosed(bool finished) {
  return Report(Listener::RewardedVideo, [=](AdListener& l) { l.onRewardedVideoClosed(finished); });
}

int HeadlessAds::reportsDelivered() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::thread::id HeadlessAds::lastReportThread() const {
  std::lock_guard lock(mutex_);
  return lastReportThread_;
}

}  // namespace platform
