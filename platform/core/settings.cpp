#include "platform/settings.h"

#include <fstream>

namespace platform {
namespace {
std::map<std::string, std::string>& Values() {
  static std::map<std::string, std::string> values = {
      {Settings::kAdAppKey, std::string(48, '0')},
      {Settings::kDeveloperPage, ""},
      {Settings::kAppIdentifier, "org.picwords.game"},
  };
  return values;
}

std::string TrimAscii(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool Settings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = TrimAscii(line);
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    Values()[TrimAscii(line.substr(0, eq))] = TrimAscii(line.substr(eq + 1));
  }
  return true;
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }

std::string Settings::Get(const std::string& key) {
  auto it = Values().find(key);
  return it == Values().end() ? std::string() : it->second;
}

}  // namespace platform
