#pragma once
// Work handed from other threads to the engine's main thread. The engine owns
// one and runs what it holds at the start of each frame; a thread that keeps
// a share of it may go on handing work over after the engine has gone, and
// that work is then dropped instead of reaching a freed engine.

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  // Queues `work`, then calls the signal; false (and the work is dropped)
  // once the queue is closed. Safe from any thread.
  bool Post(std::function<void()> work);
  // Called after each Post from the posting thread (a front end waiting for
  // events wakes up on it); none after Close.
  void SetSignal(std::function<void()> signal);
  // Work is waiting to be taken.
  bool pending() const;
  // Everything queued so far, in the order it was handed over.
  std::vector<std::function<void()>> TakeAll();
  // From now on nothing is queued; what waits is dropped.
  void Close();
  bool closed() const;

 private:
  mutable std::mutex mutex_;
  bool closed_ = false;
  std::vector<std::function<void()>> work_;
  std::function<void()> signal_;
};

}  // namespace platform
