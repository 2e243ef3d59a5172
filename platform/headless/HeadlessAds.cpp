/*
 * Answers the game's ad calls from per-type state that a test sets, and sends the test's reports
 * back to the listeners the game has registered. One mutex guards the log, the type states, the
 * listeners and the report counters. The AdSdk calls lock, record themselves, then read or change
 * state, while Load, Unload and SetCanShow change the same state unrecorded. A listener has to be
 * registered before its report is sent, or the report is dropped.
 */
#include "platform/headless/HeadlessAds.h"

namespace platform {

HeadlessAds::HeadlessAds(bool install) {
  if (install) {
    // The shared pointer keeps this context alive until the destructor has put previous_ back.
    // previous_ is not owned, so that SDK has to outlive this object.
    installedIn_ = Services::held();
    previous_ = installedIn_->ads();
    installedIn_->setAds(this);
  }
}

HeadlessAds::~HeadlessAds() {
  // Restores only while this object is still the installed one, so an SDK installed later is not
  // overwritten. Nested instances unwind correctly when destroyed in reverse order.
  if (installedIn_ && installedIn_->ads() == this) installedIn_->setAds(previous_);
  // A session made after it started with it: it leaves that one too.
  if (Services::current().ads() == this) Services::current().setAds(nullptr);
}

// The caller must already hold mutex_, which is not recursive. The thread is filled in here, over
// the empty last value of each Call the operations build.
void HeadlessAds::Record(Call call) {
  call.thread = std::this_thread::get_id();
  calls_.push_back(std::move(call));
}

void HeadlessAds::SetTesting(bool on) {
  std::lock_guard lock(mutex_);
  Record({"SetTesting", 0, on, {}, nullptr, {}});
}

void HeadlessAds::SetVideosMutedWithCalls(bool on) {
  std::lock_guard lock(mutex_);
  Record({"SetVideosMutedWithCalls", 0, on, {}, nullptr, {}});
}

void HeadlessAds::SetBannerListener(AdReports* listener) {
  std::lock_guard lock(mutex_);
  banner_ = listener;
  Record({"SetBannerListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetInterstitialListener(AdReports* listener) {
  std::lock_guard lock(mutex_);
  interstitial_ = listener;
  Record({"SetInterstitialListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetRewardedVideoListener(AdReports* listener) {
  std::lock_guard lock(mutex_);
  rewarded_ = listener;
  Record({"SetRewardedVideoListener", 0, false, {}, listener, {}});
}

void HeadlessAds::SetBannersFitWidth(bool on) {
  std::lock_guard lock(mutex_);
  Record({"SetBannersFitWidth", 0, on, {}, nullptr, {}});
}

void HeadlessAds::Initialize(const std::string& appKey, int adType, AdReports* initListener) {
  std::lock_guard lock(mutex_);
  initialization_ = initListener;
  initializedType_ = adType;
  Record({"Initialize", adType, false, appKey, initListener, {}});
}

bool HeadlessAds::IsLoaded(int adType) {
  std::lock_guard lock(mutex_);
  Record({"IsLoaded", adType, false, {}, nullptr, {}});
  // A type not seen before gets a fresh entry here, not loaded, so the answer is false.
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
  // A refused call is in the log but leaves the state alone. After Load(3), two Show(3) calls make
  // the count 2, as the ad stays loaded; after SetCanShow(3, false) a third returns false and the
  // count stays 2.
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
  // A shown ad stays marked shown until Hide, and a refusal set with SetCanShow outlasts the next
  // Load.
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
    // The app key, listener and thread are left out and can be read from calls(). An operation not
    // named in these two tests is printed with its ad type.
    if (c.op == "SetTesting" || c.op == "SetVideosMutedWithCalls" || c.op == "SetBannersFitWidth")
      out.push_back(c.op + (c.flag ? "(true)" : "(false)"));
    else if (c.op == "SetBannerListener" || c.op == "SetInterstitialListener" || c.op == "SetRewardedVideoListener")
      out.push_back(c.op);
    else
      out.push_back(c.op + "(" + std::to_string(c.adType) + ")");
  }
  return out;
}

// Calls without an ad type are recorded with 0, so SetTesting is found by Count("SetTesting", 0).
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

AdReports* HeadlessAds::bannerListener() const {
  std::lock_guard lock(mutex_);
  return banner_;
}

AdReports* HeadlessAds::interstitialListener() const {
  std::lock_guard lock(mutex_);
  return interstitial_;
}

AdReports* HeadlessAds::rewardedVideoListener() const {
  std::lock_guard lock(mutex_);
  return rewarded_;
}

bool HeadlessAds::Report(const AdReport& report) {
  AdReports* listener = nullptr;
  {
    std::lock_guard lock(mutex_);
    // The event is tested before the type, because a start-up report carries an ad type too and
    // would otherwise reach that type's listener.
    if (report.event == AdEvent::StartupDone) {
      listener = initialization_;
    } else {
      switch (report.type) {
        case AdType::Banner: listener = banner_; break;
        case AdType::Interstitial: listener = interstitial_; break;
        case AdType::RewardedVideo: listener = rewarded_; break;
      }
    }
  }
  if (!listener) return false;
  // The lock is not held while the listener runs: it may call back into
  // the SDK, as a real listener may.
  std::thread sdkThread([this, listener, &report] {
    {
      std::lock_guard lock(mutex_);
      // Counted before the listener runs, so a listener that reads reportsDelivered() finds its
      // own report included.
      ++reports_;
      lastReportThread_ = std::this_thread::get_id();
    }
    listener->Report(report);
  });
  // The thread refers to the caller's report, so it must end before this returns. A listener that
  // waits for the calling thread would hang both.
  sdkThread.join();
  return true;
}

bool HeadlessAds::ReportStartupDone() {
  int type = 0;
  {
    std::lock_guard lock(mutex_);
    // Copied out under its own lock, since Report locks mutex_ again. Before any Initialize there
    // is no start-up listener, and the result is false.
    type = initializedType_;
  }
  return Report({static_cast<AdType>(type), AdEvent::StartupDone});
}

bool HeadlessAds::ReportBannerLoaded(int height, bool precached) {
  // Load locks and unlocks by itself before Report needs the mutex. A listener asking IsLoaded(8)
  // gets true, and the type stays loaded even when no listener is registered and this returns
  // false.
  Load(8);
  AdReport r{AdType::Banner, AdEvent::Loaded};
  r.bannerHeight = height;
  r.precached = precached;
  return Report(r);
}

bool HeadlessAds::ReportBannerFailedToLoad() { return Report({AdType::Banner, AdEvent::LoadFailed}); }

bool HeadlessAds::ReportBannerShown() { return Report({AdType::Banner, AdEvent::Shown}); }

bool HeadlessAds::ReportInterstitialLoaded(bool precached) {
  Load(3);
  AdReport r{AdType::Interstitial, AdEvent::Loaded};
  r.precached = precached;
  return Report(r);
}

bool HeadlessAds::ReportInterstitialClosed() { return Report({AdType::Interstitial, AdEvent::Closed}); }

bool HeadlessAds::ReportRewardedVideoLoaded(bool precached) {
  Load(128);
  AdReport r{AdType::RewardedVideo, AdEvent::Loaded};
  r.precached = precached;
  return Report(r);
}

bool HeadlessAds::ReportRewardedVideoFailedToLoad() { return Report({AdType::RewardedVideo, AdEvent::LoadFailed}); }

bool HeadlessAds::ReportRewardedVideoShown() { return Report({AdType::RewardedVideo, AdEvent::Shown}); }

bool HeadlessAds::ReportRewardedVideoFinished(double amount, const std::string& currency) {
  AdReport r{AdType::RewardedVideo, AdEvent::Finished};
  r.rewardAmount = amount;
  r.rewardCurrency = currency;
  return Report(r);
}

bool HeadlessAds::ReportRewardedVideoClosed(bool finished) {
  AdReport r{AdType::RewardedVideo, AdEvent::Closed};
  r.finished = finished;
  return Report(r);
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
