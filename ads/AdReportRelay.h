#pragma once
// The one listener the ad SDK ever gets. The SDK keeps its listeners for the
// life of the process and may report from its own thread at any moment, also
// after the board (and so its ad manager) has gone. Registering the manager
// itself would leave the SDK calling into a freed component, so the SDK holds
// this long-lived relay instead: it forwards every report to the ad manager
// that started last. While no board is open, the reports that act still hand
// their work to the main thread, so a ready video and an earned reward are
// never lost between two boards.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads.h"

namespace platform {
class Engine;
class MainThreadQueue;
}  // namespace platform
class AdmediaManagerADS;

class AdReportRelay : public platform::AdReports {
 public:
  // The relay of this process; never destroyed, since the SDK may report
  // until the very end.
  static AdReportRelay& Instance();

  // The manager that started last becomes the one reports go to, and its
  // engine the one whose main thread does their work from now on.
  void Attach(AdmediaManagerADS* manager, platform::Engine* engine);
  // Forgets the manager if it is the current one (a newer one stays); the
  // engine stays, since reports still have work for it between boards.
  void Detach(AdmediaManagerADS* manager);
  // The current manager; only for the main thread, where managers are made
  // and destroyed, so the pointer stays good while that thread uses it.
  AdmediaManagerADS* Current() const;

  // Hands `work` to the engine's main thread; it runs at the start of the
  // next frame with the ad manager alive then, or with null while no board
  // is open. Dropped only when that engine has gone, or before any manager
  // has started. Safe from any thread.
  void HandOver(std::function<void(AdmediaManagerADS*)> work);

  // AdReports: each report goes to the current manager, still on the
  // reporting thread.
  void Report(const platform::AdReport& report) override;

 private:
  AdReportRelay() = default;
  // Gives `report` to the current manager under the lock, so the manager
  // cannot be destroyed half-way through it; false when there is none.
  bool Forward(const platform::AdReport& report);

  // Recursive: a forwarded report hands its work over through HandOver,
  // which takes the lock again on the same thread.
  mutable std::recursive_mutex mutex_;
  AdmediaManagerADS* manager_ = nullptr;
  std::shared_ptr<platform::MainThreadQueue> mainThread_;
};
