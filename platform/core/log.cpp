#include "platform/log.h"

#include <iostream>
#include <mutex>

namespace platform {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogLine>& Store() {
  static std::vector<LogLine> lines;
  return lines;
}
bool echo = false;

void Write(LogLevel level, const std::string& text) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Store().push_back({level, text});
  if (echo) std::cerr << (level == LogLevel::Error ? "error: " : "") << text << '\n';
}
}  // namespace

void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
  std::lock_guard<std::mutex> lock(LogMutex());
  return Store();
}

void Log::Clear() {
  std::lock_guard<std::mutex> lock(LogMutex());
  Store().clear();
}

int Log::Count(const std::string& text) {
  std::lock_guard<std::mutex> lock(LogMutex());
  int n = 0;
  for (auto& l : Store())
    if (l.text == text) ++n;
  return n;
}

void Log::SetEcho(bool on) {
  std::lock_guard<std::mutex> lock(LogMutex());
  echo = on;
}

}  // namespace platform
