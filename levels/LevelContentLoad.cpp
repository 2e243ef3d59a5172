#include "levels/LevelContentLoad.h"

#include <chrono>

#include "platform/drawahead.h"
#include "platform/log.h"
#include "texts/Translation.h"

LevelContentLoad::LevelContentLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index,
                                   std::shared_ptr<platform::MainThreadQueue> wake, Kind kind)
    : bundle_(std::move(bundle)), level_(level_index) {
  platform::ContentBundle* b = bundle_.get();
  content_ = std::async(std::launch::async, [b, level_index, kind, stop = stop_, wake = std::move(wake)] {
    LoadFromFileExample load;
    Content c;
    const bool ahead = kind == Kind::MadeAhead;
    std::vector<std::string>* held = ahead ? &c.lines : nullptr;
    if (stop->load()) return c;
    c.pictures = load.LoadBundles(b, level_index, held);
    if (stop->load()) return c;
    c.texts = load.LoadBundles_WordText(b, level_index, held);
    // Nothing of the level in its pack: say so, or the empty board that
    // follows has no explanation.
    if (b && c.pictures.empty() && c.texts.empty()) {
      const std::string line = b->name() + ": no pictures or word files of level index " + std::to_string(level_index);
      if (held)
        held->push_back(line);
      else
        platform::Log::Error(line);
    }
    // The board will draw these as soon as the level is tapped.
    if (ahead) platform::DrawAhead(c.pictures);
    if (wake) wake->Post([] {});
    return c;
  });
}

LevelContentLoad::~LevelContentLoad() {
  if (!content_.valid()) return;
  stop_->store(true);
  content_.wait();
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

void LevelContentLoad::Stop() { stop_->store(true); }

void LevelContentLoad::Take() {
  if (!content_.valid()) return;
  Content c = content_.get();
  for (const std::string& line : c.lines) platform::Log::Error(line);
  Translation::sprite_asset = std::move(c.pictures);
  Translation::text_asset = std::move(c.texts);
  if (bundle_) bundle_->Unload();
}
