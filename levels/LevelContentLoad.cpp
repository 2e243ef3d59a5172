#include "levels/LevelContentLoad.h"

#include <chrono>

#include "platform/drawahead.h"
#include "platform/log.h"
#include "texts/Translation.h"

LevelContentLoad::LevelContentLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index,
                                   std::shared_ptr<platform::MainThreadQueue> wake, Kind kind)
    : bundle_(std::move(bundle)), level_(level_index) {
  opened_.set_value();
  Run(kind, std::move(wake), {});
}

LevelContentLoad::LevelContentLoad(std::string file, int level_index, std::shared_ptr<platform::MainThreadQueue> wake)
    : level_(level_index) {
  Run(Kind::MadeAhead, std::move(wake), std::move(file));
}

// The thread reaches this object only through `bundle_` and `opened_`; the
// destructor waits for it before they go.
void LevelContentLoad::Run(Kind kind, std::shared_ptr<platform::MainThreadQueue> wake, std::string file) {
  const int level_index = level_;
  content_ = std::async(std::launch::async, [this, file = std::move(file), level_index, kind, stop = stop_,
                                             wake = std::move(wake)] {
    Content c;
    if (!file.empty()) {
      if (!stop->load()) bundle_ = platform::OpenContentBundle(file);
      opened_.set_value();
      // The tap reports a file that cannot be opened, as it would anyway.
      if (!bundle_) return c;
    }
    platform::ContentBundle* b = bundle_.get();
    LoadFromFileExample load;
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

bool LevelContentLoad::Opened() {
  openedFuture_.wait();
  return bundle_ != nullptr;
}

const std::shared_ptr<platform::ContentBundle>& LevelContentLoad::bundle() {
  openedFuture_.wait();
  return bundle_;
}

void LevelContentLoad::Take() {
  if (!content_.valid()) return;
  Content c = content_.get();
  for (const std::string& line : c.lines) platform::Log::Error(line);
  Translation::sprite_asset = std::move(c.pictures);
  Translation::text_asset = std::move(c.texts);
  if (bundle_) bundle_->Unload();
}
