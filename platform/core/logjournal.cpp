/*
 * Keeps the latest log lines in a ring of fixed capacity, overwriting the oldest once it is full.
 * Lines() copies them out oldest first and Texts() filters that copy, while the counts scan the
 * ring in place.
 */
#include "platform/logjournal.h"

#include <algorithm>

namespace platform {

LogJournal::LogJournal(std::size_t capacity) : capacity_(capacity) { ring_.reserve(std::min<std::size_t>(capacity, 256)); }

void LogJournal::Take(LogLevel level, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (capacity_ == 0) return;
  if (ring_.size() < capacity_) {
    ring_.push_back({level, text});
    return;
  }
  // With capacity 3, the fourth line lands in slot 0 and oldest_ becomes 1, so Lines() gives slots
  // 1, 2, 0.
  ring_[oldest_] = {level, text};
  oldest_ = (oldest_ + 1) % capacity_;
}

std::vector<LogLine> LogJournal::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<LogLine> out;
  out.reserve(ring_.size());
  out.insert(out.end(), ring_.begin() + static_cast<std::ptrdiff_t>(oldest_), ring_.end());
  out.insert(out.end(), ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(oldest_));
  return out;
}

std::vector<std::string> LogJournal::Texts(LogLevel level) const {
  std::vector<std::string> out;
  // Lines() locks mutex_ itself, so it must not be held here.
  for (auto& line : Lines())
    if (line.level == level) out.push_back(std::move(line.text));
  return out;
}

int LogJournal::Count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& line : ring_)
    if (line.text == text) ++n;
  return n;
}

int LogJournal::Count(LogLevel level, const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& line : ring_)
    if (line.level == level && line.text == text) ++n;
  return n;
}

void LogJournal::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  ring_.clear();
  // A stale offset would send Lines() past the end of the emptied ring.
  oldest_ = 0;
}

}  // namespace platform
