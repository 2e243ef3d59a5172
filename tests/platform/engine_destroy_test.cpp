// What a component may do while it is being told that it goes: destroy
// other objects, play clips, make new objects. None of it may leave the
// engine holding freed objects or walking a list that changed under it.
// (Best run in the sanitizer build, which sees a freed object touched.)

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

struct OnGone : Component {
  explicit OnGone(std::function<void(OnGone&)> gone) : gone(std::move(gone)) {}
  void OnLeave() override {
    if (gone) gone(*this);
  }
  std::function<void(OnGone&)> gone;
};

struct Tell : Component {
  Tell(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  void OnLeave() override { journal->push_back(tag); }
  std::vector<std::string>* journal;
  std::string tag;
};

}  // namespace

// A tile's OnLeave that also destroys its highlight, when the whole session
// ends: the destroy must wait, not pull objects out of the tree being taken
// down.
TEST(EngineDestroy, ADestroyAskedForWhileTheEngineGoesWaits) {
  std::vector<std::string> j;
  {
    Headless h;
    Object* root = h.engine().CreateRoot("board");
    Object* tile = root->AddChild("tile");
    Object* highlight = root->AddChild("highlight");
    root->AddChild("after")->AddComponent<Tell>(&j, "after");
    highlight->AddComponent<Tell>(&j, "highlight");
    tile->AddComponent<OnGone>([highlight](OnGone&) { highlight->Destroy(); });
    h.Frame();
  }
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (std::vector<std::string>{"after", "highlight"}));
}

// A component of the old screen that plays a clip on an object of the old
// screen already told that it goes (the ad manager's clips when the board
// closes): the clip must not be advanced after that object is freed.
TEST(EngineDestroy, AClipPlayedOnAGoneObjectDuringAScreenLoadIsDropped) {
  Headless h;
  Engine& e = h.engine();
  e.RegisterScreen(0, [](Engine& eng) {
    Object* banner = eng.CreateRoot("banner");
    auto* anim = banner->AddComponent<Animation>();
    anim->AddClip({"hide", 1.0f, {{"", TrackProperty::Scale, {{0, {1, 1, 1}}, {1, {0, 0, 0}}}}}, {}});
    eng.CreateRoot("board")->AddComponent<OnGone>([anim](OnGone&) { anim->Play("hide"); });
  });
  e.RegisterScreen(1, [](Engine& eng) { eng.CreateRoot("menu"); });
  h.Open(0);
  h.Frame();
  e.LoadScreen(1);
  h.RunFrames(3);
  EXPECT_NE(h.Find("menu"), nullptr);
  EXPECT_EQ(h.Find("banner"), nullptr);
}

// A clip played by a component whose own object is already gone, in the
// same destroy pass (children are told before their parents).
TEST(EngineDestroy, AClipPlayedOnAGoneChildDuringADestroyIsDropped) {
  Headless h;
  Object* panel = h.engine().CreateRoot("panel");
  Object* icon = panel->AddChild("icon");
  auto* anim = icon->AddComponent<Animation>();
  anim->AddClip({"fade", 1.0f, {{"", TrackProperty::Alpha, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}}}, {}});
  panel->AddComponent<OnGone>([anim](OnGone&) { anim->Play("fade"); });
  h.Frame();
  struct Kill : Component {
    Object* target;
    explicit Kill(Object* t) : target(t) {}
    void Update() override {
      if (target) target->Destroy();
      target = nullptr;
    }
  };
  h.engine().CreateRoot("k")->AddComponent<Kill>(panel);
  h.RunFrames(3);
  EXPECT_EQ(h.Find("panel"), nullptr);
}

// Objects made while the old screen goes (an effect spawned by OnLeave)
// are not freed behind the engine's back: their routines and destroy hooks
// stay sound.
TEST(EngineDestroy, ObjectsMadeWhileAScreenGoesAreNotFreedUntold) {
  std::vector<std::string> j;
  {
    Headless h;
    Engine& e = h.engine();
    e.RegisterScreen(0, [&j](Engine& eng) {
      eng.CreateRoot("board")->AddComponent<OnGone>([&j](OnGone& self) {
        Object* puff = self.object()->engine().CreateRoot("puff");
        auto* tell = puff->AddComponent<Tell>(&j, "puff");
        tell->StartRoutine({0.05, [&j] { j.push_back("puff.routine"); }});
      });
    });
    e.RegisterScreen(1, [](Engine& eng) { eng.CreateRoot("menu"); });
    h.Open(0);
    h.Frame();
    e.LoadScreen(1);
    h.RunFrames(10);
  }
  EXPECT_EQ(std::count(j.begin(), j.end(), "puff"), 1);
}

// A component that adds a child to its object while it is told that it goes
// (a clone under the parent): the engine's walk over the children must not
// break.
TEST(EngineDestroy, AChildAddedWhileTheParentGoesGoesWithIt) {
  std::vector<std::string> j;
  Headless h;
  Object* root = h.engine().CreateRoot("root");
  Object* panel = root->AddChild("panel");
  for (int i = 0; i < 8; ++i) {
    Object* c = panel->AddChild("c" + std::to_string(i));
    c->AddComponent<OnGone>([panel, &j](OnGone&) {
      if (panel->childCount() < 64) panel->AddChild("late")->AddComponent<Tell>(&j, "late");
    });
  }
  h.Frame();
  panel->Destroy();
  ASSERT_TRUE(h.engine().FlushDestroys());
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_FALSE(j.empty());
}
