#pragma once
// One level's pictures and word files, loaded from its bundle on a thread of
// their own so that a slow disk or a large level never freezes the window:
// the level choice keeps its waiting panel up and polls once a frame.

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "levels/LoadFromFileExample.h"
#include "platform/bundles.h"

class LevelContentLoad {
 public:
  // Starts loading level `level_index` from `bundle`, which is kept until
  // the content is taken.
  LevelContentLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index);
  // Waits for the load: the bundle must not go while it is read.
  ~LevelContentLoad();
  LevelContentLoad(const LevelContentLoad&) = delete;
  LevelContentLoad& operator=(const LevelContentLoad&) = delete;

  // True once the content is loaded, having waited for it at most as long
  // as the platform lets a frame wait (platform::ContentWait()).
  bool Ready();
  // Puts the content into the shared state (a load that is not ready is
  // waited for) and unloads the bundle, keeping what was loaded from it.
  void Take();

 private:
  struct Content {
    std::vector<platform::PictureRef> pictures;
    std::vector<platform::TextItem> texts;
  };
  std::shared_ptr<platform::ContentBundle> bundle_;
  std::future<Content> content_;
};
