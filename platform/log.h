#pragma once
// The game's log. Lines are never shown to the player. Each line has a level:
// debug for tracing, warning for a problem the game gets past but a player
// or level author should hear of, error for a failure. A line goes to the
// sinks attached to the log and nowhere else: the shipped game attaches only
// the echo to standard error, so it keeps no line in memory. Tests keep a
// bounded journal of the newest lines.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Where lines go. Take() is called with the log's lock held, one line at a
// time, from whichever thread wrote the line.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Take(LogLevel level, const std::string& text) = 0;
};

class LogJournal;

// The sinks of one platform context, written from any thread. The Log calls
// below reach the outlet of the context in use.
class LogOutlet {
 public:
  void Write(LogLevel level, const std::string& text);
  void EchoFrom(LogLevel lowest);
  void StopEcho();
  void Attach(std::shared_ptr<LogSink> sink);
  void Detach(const LogSink* sink);
  LogJournal& KeepJournal(std::size_t lines);
  LogJournal* Journal();
  void DropJournal();
  // Takes on the sinks (echo and journal included) of `other`, so that a
  // context made for one session logs where the program does.
  void ShareSinksOf(LogOutlet& other);

 private:
  void Remove(const LogSink* sink);

  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  std::shared_ptr<LogSink> echo_;
  std::shared_ptr<LogJournal> journal_;
};

class Log {
 public:
  static void Debug(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Echoes lines at `lowest` and above to standard error, warnings and
  // errors with their level in front. No echo until a program asks for it.
  static void EchoFrom(LogLevel lowest);
  static void StopEcho();

  static void Attach(std::shared_ptr<LogSink> sink);
  static void Detach(const LogSink* sink);

  // The journal the tests read: started with room for `lines` lines unless
  // one is kept already, in which case that one is returned as it is.
  static LogJournal& KeepJournal(std::size_t lines);
  // The kept journal; null when none is (always so in the shipped game).
  static LogJournal* Journal();
  // Detaches and forgets the kept journal.
  static void DropJournal();
};

}  // namespace platform
