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

bool AdReportRelay::Forward(const platform::AdReport& report) {
  std::lock_guard lock(mutex_);
  if (!manager_) return false;
  manager_->Report(report);
  return true;
}

void AdReportRelay::Report(const platform::AdReport& report) {
  if (Forward(report)) return;
  // The three reports that act are handed over even while no board is open:
  // the work finds out on the main thread what it can still do.
  if (AdmediaManagerADS::ReportWork work = AdmediaManagerADS::WorkFor(report)) HandOver(work);
}
