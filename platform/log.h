#pragma once
// The game's log: error lines and debug lines, kept in order. Lines are never
// shown to the player; the desktop front end echoes them to standard error.

#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(const std::string& text);
  static void Error(const std::string& text);

  // Everything logged since the process started or the last Clear().
  static std::vector<LogLine> Lines();
  static void Clear();
  // How many lines (of either level) read exactly `text`.
  static int Count(const std::string& text);
  static bool Contains(const std::string& text) { return Count(text) > 0; }

  // Echo every line to standard error as it is written (off by default).
  static void SetEcho(bool on);
};

}  // namespace platform
