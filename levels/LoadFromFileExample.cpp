/*
 * Collects one level's pictures and word files from a bundle by trying a path for each word number
 * in the probe order. Problems go through Report, either straight to the log or into the caller's
 * list, and what was found before a problem is still returned.
 */
#include "levels/LoadFromFileExample.h"

#include "levels/ContentPack.h"
#include "platform/log.h"

namespace {
// An error line, logged or held for later.
void Report(std::vector<std::string>* held, const std::string& line) {
  if (held)
    held->push_back(line);
  else
    platform::Log::Error(line);
}

// The line after the loader's own: which bundle, which entry, and why.
void LogRefusal(std::vector<std::string>* held, const platform::ContentBundle& bundle, const std::string& path,
                const std::string& reason) {
  Report(held, bundle.name() + ": " + path + ": " + (reason.empty() ? "cannot be loaded" : reason));
}
}  // namespace

std::vector<platform::PictureRef> LoadFromFileExample::LoadBundles(platform::ContentBundle* bundle, int level_index,
                                                                   std::vector<std::string>* held) {
  if (!bundle) {
    Report(held, kSpriteProblem);
    return {};
  }
  std::vector<std::string> paths;
  for (int n : ContentPack::kProbeOrder) paths.push_back(ContentPack::ImagePath(level_index, n));
  // The bundle probes these in order and decodes what it holds together.
  platform::PictureBatch batch = bundle->LoadPictures(paths, platform::LevelPictureLimits());
  // A failed path marks a refused or undecodable picture; the pictures in the batch are returned
  // all the same.
  if (!batch.failedPath.empty()) {
    Report(held, kSpriteProblem);
    LogRefusal(held, *bundle, batch.failedPath, batch.reason);
  }
  return std::move(batch.pictures);
}

std::vector<platform::TextItem> LoadFromFileExample::LoadBundles_WordText(platform::ContentBundle* bundle,
                                                                          int level_index,
                                                                          std::vector<std::string>* held) {
  std::vector<platform::TextItem> found;
  for (int n : ContentPack::kProbeOrder) {
    // Breaking on the first pass reports a missing bundle once, not twenty times.
    if (!bundle) {
      Report(held, kTextProblem);
      break;
    }
    const std::string path = ContentPack::TextPath(level_index, n);
    // An absent number is no error. With files 1, 2 and 10 the result is 1, 10, 2.
    if (!bundle->Contains(path)) continue;
    auto text = bundle->LoadText(path);
    if (!text) {
      Report(held, kTextProblem);
      LogRefusal(held, *bundle, path, bundle->lastError());
      // Stops instead of skipping, since words and pictures are paired by position and a gap would
      // shift every later word.
      break;
    }
    found.push_back(std::move(*text));
  }
  return found;
}
