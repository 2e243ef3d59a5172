#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"

namespace platform {
namespace {

bool IsKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Non-empty parts of key characters between dots, at least `minParts` of
// them: "org.picwords.game". Nothing in it can climb out of a folder.
bool IsDottedName(const std::string& s, size_t minParts) {
  size_t parts = 0, partLength = 0;
  for (char c : s) {
    if (c == '.') {
      if (partLength == 0) return false;
      ++parts;
      partLength = 0;
    } else if (IsKeyChar(c)) {
      ++partLength;
    } else {
      return false;
    }
  }
  if (partLength == 0) return false;
  return parts + 1 >= minParts;
}

// The identifier names the save folder, so it stays a plain folder name.
bool IsAppIdentifier(const std::string& v) { return v.size() <= 255 && IsDottedName(v, 2); }

bool IsAdKey(const std::string& v) {
  if (v.size() != 48) return false;
  for (char c : v)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool AnyValue(const std::string&) { return true; }

struct Key {
  std::string fallback;
  std::function<bool(const std::string&)> accepts;
};

const std::map<std::string, Key>& Keys() {
  static const std::map<std::string, Key> keys = {
      {Settings::kAdAppKey, {std::string(48, '0'), IsAdKey}},
      {Settings::kDeveloperPage, {"", AnyValue}},
      {Settings::kAppIdentifier, {"org.picwords.game", IsAppIdentifier}},
      {Settings::kDesktopFont, {"", AnyValue}},
  };
  return keys;
}

std::map<std::string, std::string> Defaults() {
  std::map<std::string, std::string> values;
  for (const auto& [name, key] : Keys()) values[name] = key.fallback;
  return values;
}

std::map<std::string, std::string>& Values() { return Services::current().settings().values; }

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// How a key is named in the log: as written when it looks like a key name,
// otherwise not at all, since it may be a value put on the wrong side of "=".
std::string Named(const std::string& key) {
  if (key.size() <= 64 && IsDottedName(key, 2)) return " \"" + key + "\"";
  return "";
}

void Report(size_t line, const std::string& what) {
  Log::Warning("settings: line " + std::to_string(line) + ": " + what);
}

void ApplyLine(size_t number, const std::string& raw) {
  const std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return Report(number, "no \"=\" in the line, ignored");
  const std::string key = Trim(line.substr(0, eq));
  if (key.empty()) return Report(number, "no key before \"=\", ignored");
  auto known = Keys().find(key);
  if (known == Keys().end()) return Report(number, "unknown key" + Named(key) + ", ignored");
  const std::string value = Trim(line.substr(eq + 1));
  if (known->second.accepts(value)) {
    Values()[key] = value;
  } else {
    Values()[key] = known->second.fallback;
    Report(number, "invalid value for" + Named(key) + ", the default is used");
  }
}

// Splits the stream into lines, keeping at most kMaxLineBytes of a line;
// the rest of an overlong line is read past without being kept.
void ReadLines(std::istream& in, const std::function<void(size_t, const std::string&, bool)>& take) {
  std::vector<char> block(64 * 1024);
  std::string line;
  bool overlong = false;
  size_t number = 1;
  bool first = true;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    size_t got = static_cast<size_t>(in.gcount());
    size_t i = 0;
    if (first && got >= 3 && block[0] == '\xEF' && block[1] == '\xBB' && block[2] == '\xBF') i = 3;
    if (got > 0) first = false;
    while (i < got) {
      const char* start = block.data() + i;
      const char* newline = static_cast<const char*>(std::memchr(start, '\n', got - i));
      const size_t length = newline ? static_cast<size_t>(newline - start) : got - i;
      const size_t room = Settings::kMaxLineBytes - line.size();
      line.append(start, std::min(length, room));
      if (length > room) overlong = true;
      i += length;
      if (newline) {
        take(number++, line, overlong);
        line.clear();
        overlong = false;
        ++i;
      }
    }
  }
  if (!line.empty() || overlong) take(number, line, overlong);
}

}  // namespace

SettingValues::SettingValues() : values(Defaults()) {}

bool Settings::Load(const std::string& path) {
  Reset();
  auto unreadable = [] {
    Reset();
    Log::Warning("settings: the settings file cannot be read");
    return false;
  };
  std::error_code ec;
  // A folder opens as a stream on Linux and reads as nothing: only a
  // regular file (or a link to one) is a settings file.
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) return unreadable();
  ReadLines(in, [](size_t number, const std::string& line, bool overlong) {
    if (overlong)
      Report(number, "longer than " + std::to_string(kMaxLineBytes) + " bytes, ignored");
    else
      ApplyLine(number, line);
  });
  // A read that broke off half-way gives no file to trust.
  if (in.bad()) return unreadable();
  return true;
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }

std::string Settings::Get(const std::string& key) {
  auto it = Values().find(key);
  return it == Values().end() ? std::string() : it->second;
}

void Settings::Reset() { Values() = Defaults(); }

}  // namespace platform
