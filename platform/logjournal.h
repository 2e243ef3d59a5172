#pragma once
// A bounded record of the newest log lines, for tests: once full, each new
// line pushes out the oldest, so a long session holds at most capacity()
// lines however much it logs.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

namespace platform {

class LogJournal : public LogSink {
 public:
  explicit LogJournal(std::size_t capacity);

  void Take(LogLevel level, const std::string& text) override;

  std::size_t capacity() const { return capacity_; }
  // The kept lines, oldest first.
  std::vector<LogLine> Lines() const;
  // The texts of the kept lines of one level, oldest first.
  std::vector<std::string> Texts(LogLevel level) const;
  // How many kept lines read exactly `text`: of any level, or of `level`.
  int Count(const std::string& text) const;
  int Count(LogLevel level, const std::string& text) const;
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::size_t capacity_;
  std::vector<LogLine> ring_;  // grows to capacity_, then wraps
  std::size_t oldest_ = 0;     // where the oldest line lies once wrapped
};

}  // namespace platform
