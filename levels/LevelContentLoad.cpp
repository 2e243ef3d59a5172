#include "levels/LevelContentLoad.h"

#include <chrono>

#include "platform/log.h"
#include "texts/Translation.h"

LevelContentLoad::LevelContentLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index,
                                   std::shared_ptr<platform::MainThreadQueue> wake)
    : bundle_(std::move(bundle)) {
  platform::ContentBundle* b = bundle_.get();
  content_ = std::async(std::launch::async, [b, level_index, wake = std::move(wake)] {
    LoadFromFileExample load;
    Content c;
    c.pictures = load.LoadBundles(b, level_index);
    c.texts = load.LoadBundles_WordText(b, level_index);
    // Nothing of the level in its pack: say so, or the empty board that
    // follows has no explanation.
    if (b && c.pictures.empty() && c.texts.empty())
      platform::Log::Error(b->name() + ": no pictures or word files of level index " + std::to_string(level_index));
    if (wake) wake->Post([] {});
    return c;
  });
}

LevelContentLoad::~LevelContentLoad() {
  if (content_.valid()) content_.wait();
}

bool LevelContentLoad::Ready() {
  if (!content_.valid()) return true;
  const int wait = platform::ContentWait();
  if (wait < 0) {
    content_.wait();
    return true;
  }
  return content_.wait_for(std::chrono::milliseconds(wait)) == std::future_status::ready;
}

void LevelContentLoad::Take() {
  if (!content_.valid()) return;
  Content c = content_.get();
  Translation::sprite_asset = std::move(c.pictures);
  Translation::text_asset = std::move(c.texts);
  if (bundle_) bundle_->Unload();
}
