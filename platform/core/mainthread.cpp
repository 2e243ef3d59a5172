#include "platform/mainthread.h"

namespace platform {

bool MainThreadQueue::Post(std::function<void()> work) {
  std::function<void()> signal;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    work_.push_back(std::move(work));
    signal = signal_;
  }
  if (signal) signal();
  return true;
}

void MainThreadQueue::SetSignal(std::function<void()> signal) {
  std::lock_guard lock(mutex_);
  if (!closed_) signal_ = std::move(signal);
}

bool MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return !work_.empty();
}

std::vector<std::function<void()>> MainThreadQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<std::function<void()>> taken;
  taken.swap(work_);
  return taken;
}

void MainThreadQueue::Close() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(work_);
    signal_ = nullptr;
  }
  // The dropped work is freed outside the lock: what it captured may hand
  // work over again from its destructor.
}

bool MainThreadQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace platform
