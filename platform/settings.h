#pragma once
// Settings of the build: the ad SDK's application key, the developer's store
// page, the app identifier. Read once at start from one settings file of
// "key = value" lines ('#' starts a comment); neutral defaults otherwise.
// Values are never logged.

#include <map>
#include <string>

namespace platform {

class Settings {
 public:
  // Reads the file; false (and the defaults stay) when it cannot be read.
  static bool Load(const std::string& path);
  static void Set(const std::string& key, const std::string& value);
  static std::string Get(const std::string& key);

  // Keys and their defaults.
  static constexpr const char* kAdAppKey = "ads.app_key";              // 48 hexadecimal digits
  static constexpr const char* kDeveloperPage = "store.developer_page";  // address of the developer's store page
  static constexpr const char* kAppIdentifier = "app.identifier";
};

}  // namespace platform
