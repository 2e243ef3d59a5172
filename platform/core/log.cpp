#include "platform/log.h"

#include <algorithm>
#include <iostream>

#include "platform/logjournal.h"
#include "platform/services.h"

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

}  // namespace

void LogOutlet::Remove(const LogSink* sink) {
  std::erase_if(sinks_, [sink](const std::shared_ptr<LogSink>& p) { return p.get() == sink; });
}

void LogOutlet::Write(LogLevel level, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& sink : sinks_) sink->Take(level, text);
}

void LogOutlet::EchoFrom(LogLevel lowest) {
  auto echo = std::make_shared<StandardErrorEcho>(lowest);
  std::lock_guard<std::mutex> lock(mutex_);
  if (echo_) Remove(echo_.get());
  echo_ = echo;
  sinks_.push_back(std::move(echo));
}

void LogOutlet::StopEcho() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (echo_) Remove(echo_.get());
  echo_.reset();
}

void LogOutlet::Attach(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  std::lock_guard<std::mutex> lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void LogOutlet::Detach(const LogSink* sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  Remove(sink);
  if (echo_.get() == sink) echo_.reset();
  if (journal_.get() == sink) journal_.reset();
}

LogJournal& LogOutlet::KeepJournal(std::size_t lines) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!journal_) {
    journal_ = std::make_shared<LogJournal>(lines);
    sinks_.push_back(journal_);
  }
  return *journal_;
}

LogJournal* LogOutlet::Journal() {
  std::lock_guard<std::mutex> lock(mutex_);
  return journal_.get();
}

void LogOutlet::DropJournal() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (journal_) Remove(journal_.get());
  journal_.reset();
}

void LogOutlet::ShareSinksOf(LogOutlet& other) {
  if (&other == this) return;
  std::scoped_lock lock(mutex_, other.mutex_);
  sinks_ = other.sinks_;
  echo_ = other.echo_;
  journal_ = other.journal_;
}

// Lines may come from any thread while a session's context is replaced:
// each call holds the context it writes to until it is done.
void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Write(LogLevel level, const std::string& text) { Services::held()->log().Write(level, text); }
void Log::EchoFrom(LogLevel lowest) { Services::held()->log().EchoFrom(lowest); }
void Log::StopEcho() { Services::held()->log().StopEcho(); }
void Log::Attach(std::shared_ptr<LogSink> sink) { Services::held()->log().Attach(std::move(sink)); }
void Log::Detach(const LogSink* sink) { Services::held()->log().Detach(sink); }
// The journal lives as long as a context that shares it; the tests' journal
// is kept by the program's own context, which lives until the program ends.
LogJournal& Log::KeepJournal(std::size_t lines) { return Services::held()->log().KeepJournal(lines); }
LogJournal* Log::Journal() { return Services::held()->log().Journal(); }
void Log::DropJournal() { Services::held()->log().DropJournal(); }

}  // namespace platform
