#pragma once
// Settings of the build: the ad SDK's application key, the developer's store
// page, the app identifier, the desktop's font. Read once at start from one
// settings file of "key = value" lines; neutral defaults otherwise. Values
// are never logged.

#include <cstddef>
#include <map>
#include <string>

namespace platform {

// One platform context's values: every key at its default to begin with.
class SettingValues {
 public:
  SettingValues();
  std::map<std::string, std::string> values;
};

// The settings of the context in use.
class Settings {
 public:
  // Sets every key back to its default, then reads the file over them.
  // A line whose first non-blank character is "#" is a comment; a "#" after
  // a value belongs to the value. A byte-order mark at the start is skipped.
  // A line without "=" or without a key, an unknown key, a value its key does
  // not accept and a line longer than kMaxLineBytes are each logged once,
  // with the line number and (for a key name) the key but never the value,
  // and leave that key at its default. False, and the defaults stand, when
  // the file cannot be read (missing, a folder).
  static bool Load(const std::string& path);
  // Sets a value as it is, unchecked (tests, the front end's own choices).
  static void Set(const std::string& key, const std::string& value);
  static std::string Get(const std::string& key);
  // Every key back to its default.
  static void Reset();

  // Keys and what they accept.
  static constexpr const char* kAdAppKey = "ads.app_key";              // 48 hexadecimal digits
  static constexpr const char* kDeveloperPage = "store.developer_page";  // address of the developer's store page, or none
  static constexpr const char* kAppIdentifier = "app.identifier";       // a reverse-domain name: org.picwords.game
  static constexpr const char* kDesktopFont = "desktop.font";           // a font file, or none for the usual places

  // Longer lines are skipped unread, so a broken file cannot fill memory.
  static constexpr size_t kMaxLineBytes = 4096;
};

}  // namespace platform
