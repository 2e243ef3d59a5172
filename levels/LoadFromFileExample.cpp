#include "levels/LoadFromFileExample.h"

#include "levels/ContentPack.h"
#include "platform/log.h"

std::vector<platform::PictureRef> LoadFromFileExample::LoadBundles(platform::ContentBundle* bundle, int level_index) {
  std::vector<platform::PictureRef> found;
  for (int n : ContentPack::kProbeOrder) {
    if (!bundle) {
      platform::Log::Error(kSpriteProblem);
      break;
    }
    const std::string path = ContentPack::ImagePath(level_index, n);
    if (!bundle->Contains(path)) continue;
    platform::PictureRef picture = bundle->LoadPicture(path);
    if (!picture) {
      platform::Log::Error(kSpriteProblem);
      break;
    }
    found.push_back(std::move(picture));
  }
  return found;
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
      break;
    }
    found.push_back(std::move(*text));
  }
  return found;
}
