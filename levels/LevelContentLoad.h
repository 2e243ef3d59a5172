#pragma once
// One level's pictures and word files, loaded from its bundle on a thread of
// their own so that a slow disk or a large level never freezes the window:
// the level choice keeps its waiting panel up and polls once a frame.
//
// A load may also be made ahead, before the player taps the level: it then
// keeps its error lines until it is taken (a load that is dropped says
// nothing), and can be told to stop early.

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "levels/LoadFromFileExample.h"
#include "platform/bundles.h"
#include "platform/mainthread.h"

class LevelContentLoad {
 public:
  enum class Kind {
    Tapped,     // the player asked for the level: lines are logged as they come
    MadeAhead,  // nobody asked yet: lines wait for Take, pictures are offered to the front end
  };

  // Starts loading level `level_index` from `bundle`, which is kept until
  // the content is taken. Once the content is in, the load hands an empty
  // piece of work to `wake` (the engine's main-thread queue), so that a
  // window resting until something happens runs the frame that polls.
  LevelContentLoad(std::shared_ptr<platform::ContentBundle> bundle, int level_index,
                   std::shared_ptr<platform::MainThreadQueue> wake = nullptr, Kind kind = Kind::Tapped);
  // A load made ahead from the bundle file at `file`, which is opened on the
  // load's thread too: opening a large pack takes a good part of a frame.
  LevelContentLoad(std::string file, int level_index, std::shared_ptr<platform::MainThreadQueue> wake);
  // Stops a load that was not taken and waits for it: the bundle must not
  // go while it is read.
  ~LevelContentLoad();
  LevelContentLoad(const LevelContentLoad&) = delete;
  LevelContentLoad& operator=(const LevelContentLoad&) = delete;

  // True once the content is loaded, having waited for it at most as long
  // as the platform lets a frame wait (platform::ContentWait()).
  bool Ready();
  // Puts the content into the shared state (a load that is not ready is
  // waited for), logs the lines a load made ahead kept, and unloads the
  // bundle, keeping what was loaded from it.
  void Take();
  // Asks the load to end at its next step; what it has not loaded yet is
  // not loaded. A stopped load is only for dropping.
  void Stop();

  int level() const { return level_; }
  // Waits until the bundle is open; false when it could not be opened (the
  // load then holds nothing and has logged nothing).
  bool Opened();
  // The bundle, once open.
  const std::shared_ptr<platform::ContentBundle>& bundle();

 private:
  struct Content {
    std::vector<platform::PictureRef> pictures;
    std::vector<platform::TextItem> texts;
    std::vector<std::string> lines;  // kept error lines of a load made ahead
  };
  void Run(Kind kind, std::shared_ptr<platform::MainThreadQueue> wake, std::string file);

  // Written by the load's thread before `opened_` is set when it opens the file.
  std::shared_ptr<platform::ContentBundle> bundle_;
  std::promise<void> opened_;
  std::future<void> openedFuture_ = opened_.get_future();
  int level_;
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  std::future<Content> content_;
};
