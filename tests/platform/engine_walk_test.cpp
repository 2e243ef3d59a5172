// A walk of the tree sees the tree as it stood when the walk began, and
// nothing is freed while a walk runs, whatever its visitor asks for.
// (Best run in the sanitizer build, which sees a freed object touched.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {

std::vector<std::string> Names(const Engine& e) {
  std::vector<std::string> out;
  e.Walk([&](Object& o) { out.push_back(o.name()); }, false);
  return out;
}

}  // namespace

TEST(EngineWalk, ObjectsAddedOrMovedByTheVisitorShowInTheNextWalk) {
  Headless h;
  Engine& e = h.engine();
  Object* panel = e.CreateRoot("panel");
  for (const char* name : {"a", "b", "c"}) panel->AddChild(name);
  std::vector<std::string> seen;
  // Enough additions to move the children's storage more than once.
  e.Walk(
      [&](Object& o) {
        seen.push_back(o.name());
        if (o.name() == "a") {
          for (int i = 0; i < 40; ++i) panel->AddChild("new" + std::to_string(i));
          o.MoveToIndex(2);
        }
        if (o.name() == "panel") e.CreateRoot("late");
      },
      false);
  EXPECT_EQ(seen, (std::vector<std::string>{"panel", "a", "b", "c"}));
  const auto after = Names(e);
  ASSERT_EQ(after.size(), 45u);
  EXPECT_EQ((std::vector<std::string>(after.begin(), after.begin() + 4)),
            (std::vector<std::string>{"panel", "b", "c", "a"}));
  EXPECT_EQ(after.back(), "late");
}

// A visitor that asks for what would free objects: a screen load outside a
// frame, a flush of destroys, or a whole frame. The objects the walk has still
// to visit stay alive; what was asked for happens once the walk is over.
TEST(EngineWalk, NothingIsFreedUnderAWalk) {
  enum class Ask { ScreenLoad, Flush, Frame };
  for (Ask ask : {Ask::ScreenLoad, Ask::Flush, Ask::Frame}) {
    SCOPED_TRACE(static_cast<int>(ask));
    Headless h;
    Engine& e = h.engine();
    e.RegisterScreen(0, [](Engine& eng) {
      Object* board = eng.CreateRoot("board");
      for (int i = 0; i < 8; ++i) board->AddChild("tile" + std::to_string(i));
    });
    e.RegisterScreen(1, [](Engine& eng) { eng.CreateRoot("menu"); });
    h.Open(0);
    h.Frame();
    Object* board = h.FindAny("board");
    const ObjectHandle boardHandle = board;
    std::vector<std::string> seen;
    bool refused = false;
    e.Walk([&](Object& o) {
      seen.push_back(o.name());  // a freed object here is what the sanitizer catches
      if (o.name() != "board") return;
      switch (ask) {
        case Ask::ScreenLoad:
          e.LoadScreen(1);
          break;
        case Ask::Flush:
          for (Object* t : o.children()) t->Destroy();
          refused = !e.FlushDestroys();
          break;
        case Ask::Frame:
          for (Object* t : o.children()) t->Destroy();
          h.Frame();
          break;
      }
    });
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_FALSE(e.walking());
    EXPECT_EQ(boardHandle.Get(), board);  // still whole after the walk
    EXPECT_EQ(board->childCount(), 8u);
    if (ask == Ask::Flush) {
      EXPECT_TRUE(refused);
    }
    h.Frame();  // the first frame end outside the walk does what was asked
    if (ask == Ask::ScreenLoad) {
      EXPECT_EQ(boardHandle.Get(), nullptr);
      EXPECT_NE(h.Find("menu"), nullptr);
    } else {
      EXPECT_EQ(board->childCount(), 0u);
    }
  }
}
