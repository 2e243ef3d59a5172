#include "platform/log.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <vector>

#include "platform/logjournal.h"

namespace platform {
namespace {

class StandardErrorEcho : public LogSink {
 public:
  explicit StandardErrorEcho(LogLevel lowest) : lowest_(lowest) {}
  void Take(LogLevel level, const std::string& text) override {
    if (level < lowest_) return;
    // Debug lines stay bare: they are what a developer greps for.
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::cerr << prefix << text << '\n';
  }

 private:
  LogLevel lowest_;
};

struct State {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  std::shared_ptr<LogSink> echo;
  std::shared_ptr<LogJournal> journal;
};

State& TheLog() {
  static State state;
  return state;
}

void Remove(State& s, const LogSink* sink) {
  std::erase_if(s.sinks, [sink](const std::shared_ptr<LogSink>& p) { return p.get() == sink; });
}

}  // namespace

void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& sink : s.sinks) sink->Take(level, text);
}

void Log::EchoFrom(LogLevel lowest) {
  auto echo = std::make_shared<StandardErrorEcho>(lowest);
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo) Remove(s, s.echo.get());
  s.echo = echo;
  s.sinks.push_back(std::move(echo));
}

void Log::StopEcho() {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo) Remove(s, s.echo.get());
  s.echo.reset();
}

void Log::Attach(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::Detach(const LogSink* sink) {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  Remove(s, sink);
  if (s.echo.get() == sink) s.echo.reset();
  if (s.journal.get() == sink) s.journal.reset();
}

LogJournal& Log::KeepJournal(std::size_t lines) {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.journal) {
    s.journal = std::make_shared<LogJournal>(lines);
    s.sinks.push_back(s.journal);
  }
  return *s.journal;
}

LogJournal* Log::Journal() {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.journal.get();
}

void Log::DropJournal() {
  State& s = TheLog();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.journal) Remove(s, s.journal.get());
  s.journal.reset();
}

}  // namespace platform
