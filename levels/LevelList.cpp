/*
 * Opens the list's bundle once, derives the level count from its highest thumbnail and hands the
 * pictures out by level index.
 */
#include "levels/LevelList.h"

#include "platform/files.h"

LevelList::LevelList(const std::string& dataFolder) {
  const std::string file = File(dataFolder);
  if (!platform::Files::FileExists(file)) return;
  bundle_ = platform::OpenContentBundle(file);
  if (!bundle_) return;
  // Gaps are counted: thumbnails for levels 0 and 2 alone give 3, and Thumbnails leaves slot 1
  // empty.
  for (int i = 0; i < kMaxLevels; ++i)
    if (bundle_->Contains(ThumbnailPath(i))) count_ = i + 1;
}

std::vector<platform::PictureRef> LevelList::Thumbnails() {
  std::vector<platform::PictureRef> out(static_cast<size_t>(count_));
  if (!bundle_) return out;
  for (int i = 0; i < count_; ++i)
    if (bundle_->Contains(ThumbnailPath(i))) out[static_cast<size_t>(i)] = bundle_->LoadPicture(ThumbnailPath(i));
  bundle_->Unload();
  return out;
}
