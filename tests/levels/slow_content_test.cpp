// Content that takes longer than a frame: the window goes on drawing frames
// with the waiting panel up, and the poll opens the board once it is in.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "levels_support.h"

namespace {

using platform::AssetPackStatus;

// A real bundle whose pictures wait behind a gate, as on a slow disk.
class GatedBundle : public platform::ContentBundle {
 public:
  explicit GatedBundle(std::unique_ptr<platform::ContentBundle> inner) : inner_(std::move(inner)) {}
  std::string name() const override { return inner_->name(); }
  bool Contains(const std::string& p) const override { return inner_->Contains(p); }
  platform::PictureRef LoadPicture(const std::string& p) override { return inner_->LoadPicture(p); }
  std::optional<platform::TextItem> LoadText(const std::string& p) override { return inner_->LoadText(p); }
  platform::PictureBatch LoadPictures(const std::vector<std::string>& c, const platform::PictureLimits& l) override {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return open_; });
    return inner_->LoadPictures(c, l);
  }
  void Unload() override { inner_->Unload(); }
  void Open() {
    std::lock_guard<std::mutex> lock(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::unique_ptr<platform::ContentBundle> inner_;
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// A store whose one request has loaded at once, with the gated bundle.
class GatedStore : public platform::AssetPacks, public platform::AssetPackRequest {
 public:
  explicit GatedStore(std::unique_ptr<platform::ContentBundle> bundle) : gated(std::move(bundle)) {}
  std::shared_ptr<platform::AssetPackRequest> Request(const std::string&) override {
    // The store outlives the session; the request shares nothing.
    return std::shared_ptr<platform::AssetPackRequest>(std::shared_ptr<void>(), this);
  }
  AssetPackStatus status() const override { return AssetPackStatus::Loaded; }
  platform::ContentBundle* bundle() override { return &gated; }
  GatedBundle gated;
};

struct WaitOneFrame {
  WaitOneFrame() { platform::SetContentWait(0); }
  ~WaitOneFrame() { platform::SetContentWait(-1); }
};

TEST(SlowContent, FramesGoOnWithTheWaitingPanelUntilThePicturesAreIn) {
  WaitOneFrame wait;
  lv::Session s;
  s.h.app().setPlatform(platform::PlatformKind::Android);
  const std::string file = s.h.dataFolder() + "/store/level_1";
  ASSERT_TRUE(lv::WriteZip(file, lv::LevelEntries(7, {"hand", "eye", "nose"})));
  GatedStore store(platform::OpenContentBundle(file));
  platform::Services::current().setPacks(&store);
  s.Seed([](SaveValue& v) { v.progress_ended_levels[0] = 7; });
  s.OpenLevelChoice();
  ASSERT_TRUE(s.h.Tap(s.Entry(7)));

  s.h.RunFrames(30);  // these frames return: nothing waits on the pictures
  EXPECT_TRUE(s.Waiting());
  EXPECT_FALSE(s.OnBoard());
  EXPECT_TRUE(Translation::sprite_asset.empty());

  // A window that rests until something happens must learn that the
  // content is in: the load hands work over to the main thread, with no
  // frame needed to notice it.
  EXPECT_FALSE(s.h.engine().handOverPending());
  store.gated.Open();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!s.h.engine().handOverPending() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(s.h.engine().handOverPending());
  while (!s.OnBoard() && std::chrono::steady_clock::now() < give_up) {
    s.h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(s.OnBoard());
  EXPECT_EQ(lv::Names(Translation::sprite_asset), lv::Numbers({1, 2, 3}));
  EXPECT_EQ(s.BoardWords(), (std::vector<std::string>{"hand", "eye", "nose"}));
  platform::Services::current().setPacks(nullptr);
}

}  // namespace
