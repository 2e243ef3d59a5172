// Object handles: what a list of objects holds. A handle reads its object
// until the object leaves the tree, then reads empty for good; destroys wait
// for the end of the frame, or for an explicit flush outside a frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

struct Fn : Component {
  std::function<void(Fn&)> onUpdate, onGone;
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
  void OnLeave() override {
    if (onGone) onGone(*this);
  }
};

// Runs `work` in the Update of the given frame number.
void InFrame(Headless& h, long frame, std::function<void()> work) {
  auto* fn = h.engine().CreateRoot("driver")->AddComponent<Fn>();
  fn->onUpdate = [frame, work = std::move(work)](Fn& self) {
    if (self.object()->engine().frameCount() == frame) work();
  };
}

}  // namespace

TEST(ObjectHandle, ReadsTheObjectUntilTheFrameEndsThenEmptyForTheWholeSubtree) {
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  Object* tile = board->AddChild("tile");
  Object* label = tile->AddChild("label");
  const ObjectHandle tileHandle = tile;
  const ObjectHandle labelHandle = label;
  Object* readLater = nullptr;
  InFrame(h, 2, [&] {
    tile->Destroy();
    readLater = tileHandle.Get();  // still there for the rest of the frame
  });
  h.Frame();
  h.Frame();
  EXPECT_EQ(readLater, tile);
  EXPECT_EQ(tileHandle.Get(), nullptr);
  EXPECT_EQ(labelHandle.Get(), nullptr);
  EXPECT_EQ(board->childCount(), 0u);
  // Copies and comparisons keep working on a gone handle.
  ObjectHandle copy = tileHandle;
  EXPECT_EQ(copy, tileHandle);
  EXPECT_NE(copy, ObjectHandle());
  EXPECT_EQ(ObjectHandle().Get(), nullptr);
}

TEST(ObjectHandle, IsNeverRevivedByALaterObjectInTheSameMemoryOrSlot) {
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  Object* first = board->AddChild("first");
  const void* firstMemory = first;
  const ObjectHandle old = first;
  first->Destroy();
  ASSERT_TRUE(h.engine().FlushDestroys());
  // The freed memory and the freed slot are the first to be taken again.
  bool sameMemorySeen = false;
  for (int i = 0; i < 64; ++i) {
    Object* later = board->AddChild("later" + std::to_string(i));
    sameMemorySeen = sameMemorySeen || static_cast<const void*>(later) == firstMemory;
    EXPECT_NE(ObjectHandle(later), old);
    EXPECT_EQ(ObjectHandle(later).Get(), later);
    EXPECT_EQ(old.Get(), nullptr);
    later->Destroy();
    ASSERT_TRUE(h.engine().FlushDestroys());
  }
  // Not promised by the allocator, but it is what makes the case worth
  // having; say so when it did not happen.
  if (!sameMemorySeen) GTEST_LOG_(INFO) << "no later object landed in the freed memory";
}

TEST(ObjectHandle, OutsideAFrameDestroyWaitsForTheFlushInsideItTheFlushIsRefused) {
  std::vector<std::string> told;
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  Object* tile = board->AddChild("tile");
  tile->AddComponent<Fn>()->onGone = [&](Fn&) { told.push_back("tile"); };
  const ObjectHandle handle = tile;

  tile->Destroy();
  EXPECT_EQ(handle.Get(), tile);  // set-up outside a frame: nothing goes yet
  EXPECT_EQ(board->childCount(), 1u);
  EXPECT_TRUE(told.empty());
  ASSERT_TRUE(h.engine().FlushDestroys());
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(board->childCount(), 0u);
  EXPECT_EQ(told, std::vector<std::string>{"tile"});
  EXPECT_TRUE(h.engine().FlushDestroys());  // nothing left: a harmless no-op

  Object* other = board->AddChild("other");
  const ObjectHandle otherHandle = other;
  bool refused = false;
  size_t countAfterFlush = 0;
  InFrame(h, 1, [&] {
    other->Destroy();
    refused = !h.engine().FlushDestroys();
    countAfterFlush = board->childCount();
  });
  h.Frame();
  EXPECT_TRUE(refused);
  EXPECT_EQ(countAfterFlush, 1u);  // the frame's end takes it, not the flush
  EXPECT_EQ(otherHandle.Get(), nullptr);
}

// Whatever way an object leaves, its handle reads empty, and its listeners are
// told once, children before parents, with every handle of the leaving
// subtree already empty.
TEST(ObjectHandle, LeavingIsToldOnceChildrenFirstWithTheHandlesAlreadyEmpty) {
  enum class Way { Destroy, ScreenLoad, EngineEnd };
  for (Way way : {Way::Destroy, Way::ScreenLoad, Way::EngineEnd}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::vector<std::string> told;
    ObjectHandle panelHandle, rowHandle, keptHandle;
    {
      Headless h;
      Engine& e = h.engine();
      e.RegisterScreen(0, [&](Engine& eng) {
        Object* panel = eng.CreateRoot("panel");
        Object* row = panel->AddChild("row");
        panelHandle = panel;
        rowHandle = row;
        for (Object* o : {panel, row})
          o->onLeave.Add([&told, o, &panelHandle, &rowHandle] {
            const bool allEmpty = !panelHandle.Get() && !rowHandle.Get();
            told.push_back(o->name() + (allEmpty ? "" : " (seen alive)"));
          });
        Object* kept = eng.CreateRoot("music");
        kept->KeepOnLoad();
        keptHandle = kept;
      });
      e.RegisterScreen(1, [](Engine& eng) { eng.CreateRoot("menu"); });
      h.Open(0);
      h.Frame();
      if (way == Way::Destroy) {
        panelHandle.Get()->Destroy();
        h.Frame();
      } else if (way == Way::ScreenLoad) {
        e.LoadScreen(1);
        h.Frame();
        EXPECT_NE(keptHandle.Get(), nullptr);  // kept across the load
      }
      if (way != Way::EngineEnd) {
        EXPECT_EQ(told, (std::vector<std::string>{"row", "panel"}));
        EXPECT_EQ(panelHandle.Get(), nullptr);
      }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"row", "panel"}));
    EXPECT_EQ(keptHandle.Get(), nullptr);  // the session's end takes everything
  }
}

// A handle kept past its session must not read an object of the next one.
TEST(ObjectHandle, AHandleFromAnEndedSessionReadsNothingInTheNext) {
  ObjectHandle old;
  {
    Headless first;
    old = first.engine().CreateRoot("tile");
  }
  Headless second;
  std::vector<Object*> fresh;
  for (int i = 0; i < 16; ++i) fresh.push_back(second.engine().CreateRoot("tile"));
  EXPECT_EQ(old.Get(), nullptr);
  for (Object* o : fresh) EXPECT_NE(ObjectHandle(o), old);
}

TEST(ObjectHandle, DropGoneKeepsTheOrderOfTheOthers) {
  Headless h;
  Object* board = h.engine().CreateRoot("board");
  std::vector<ObjectHandle> list;
  for (const char* name : {"a", "b", "c", "d"}) list.push_back(board->AddChild(name));
  list[1].Get()->Destroy();
  list[3].Get()->Destroy();
  ASSERT_TRUE(h.engine().FlushDestroys());
  DropGone(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Get()->name(), "a");
  EXPECT_EQ(list[1].Get()->name(), "c");
}
