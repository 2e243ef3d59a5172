#pragma once
// The level list of the app's data folder: the file "LevelList", a content
// bundle holding one thumbnail per level ("level_<N>.jpg", N the zero-based
// level index), which the content-pack builder writes beside the packs. It
// tells the level choice how many levels the content has and what each
// entry shows, without opening a pack: on the phone the packs arrive only
// when a level is played.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundles.h"

class LevelList {
 public:
  // Level folders the authoring tools know: 0 to 59.
  static constexpr int kMaxLevels = 60;

  static std::string File(const std::string& dataFolder) { return dataFolder + "/LevelList"; }
  static std::string ThumbnailPath(int levelIndex) { return "level_" + std::to_string(levelIndex) + ".jpg"; }

  // Reads the list under `dataFolder`; an absent or unreadable file gives a
  // list that was not found.
  explicit LevelList(const std::string& dataFolder);

  bool found() const { return bundle_ != nullptr; }
  // One past the highest level that has a thumbnail (0 when none).
  int count() const { return count_; }
  // The thumbnail of each level below count(); none where the list has no
  // picture for that level or it cannot be decoded.
  std::vector<platform::PictureRef> Thumbnails();

 private:
  std::unique_ptr<platform::ContentBundle> bundle_;
  int count_ = 0;
};
