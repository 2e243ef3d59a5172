/*
 * Picks the label font by walking a list of paths in order of preference. Only existence is tested
 * here; whether the file opens or has the needed letters is left to FontCovers.
 */
#include "platform/desktop/FontLocator.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/settings.h"

namespace platform::desktop {

std::vector<std::string> DefaultFontCandidates() {
  return {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
}

std::string FindFont(const std::vector<std::string>& candidates) {
  std::vector<std::string> order;
  // A variable set to nothing counts as unset. A named file that does not exist is passed over for
  // the next path.
  if (const char* env = std::getenv(kFontEnvironment); env && *env) order.push_back(env);
  if (std::string setting = Settings::Get(kFontSetting); !setting.empty()) order.push_back(setting);
  order.insert(order.end(), candidates.begin(), candidates.end());
  for (const std::string& path : order)
    if (Files::FileExists(path)) return path;
  return {};
}

}  // namespace platform::desktop
