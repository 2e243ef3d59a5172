#include "levels/LoadFromFileExample.h"

#include "levels/ContentPack.h"
#include "platform/log.h"

namespace {
// The line after the loader's own: which bundle, which entry, and why.
void LogRefusal(const platform::ContentBundle& bundle, const std::string& path, const std::string& reason) {
  platform::Log::Error(bundle.name() + ": " + path + ": " + (reason.empty() ? "cannot be loaded" : reason));
}
}  // namespace

std::vector<platform::PictureRef> LoadFromFileExample::LoadBundles(platform::ContentBundle* bundle, int level_index) {
  if (!bundle) {
    platform::Log::Error(kSpriteProblem);
    return {};
  }
  std::vector<std::string> paths;
  for (int n : ContentPack::kProbeOrder) paths.push_back(ContentPack::ImagePath(level_index, n));
  // The bundle probes these in order and decodes what it holds together.
  platform::PictureBatch batch = bundle->LoadPictures(paths, platform::LevelPictureLimits());
  if (!batch.failedPath.empty()) {
    platform::Log::Error(kSpriteProblem);
    LogRefusal(*bundle, batch.failedPath, batch.reason);
  }
  return std::move(batch.pictures);
}

std::vector<platform::TextItem> LoadFromFileExample::LoadBundles_WordText(platform::ContentBundle* bundle,
                                                                          int level_index) {
  std::vector<platform::TextItem> found;
  for (int n : ContentPack::kProbeOrder) {
    if (!bundle) {
      platform::Log::Error(kTextProblem);
      break;
    }
    const std::string path = ContentPack::TextPath(level_index, n);
    if (!bundle->Contains(path)) continue;
    auto text = bundle->LoadText(path);
    if (!text) {
      platform::Log::Error(kTextProblem);
      LogRefusal(*bundle, path, bundle->lastError());
      break;
    }
    found.push_back(std::move(*text));
  }
  return found;
}
