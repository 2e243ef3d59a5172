// Clicks and touches in the window reach the game as taps at the world point
// under them: the same functions the window calls, driven without one.

#include <gtest/gtest.h>

#include "platform/desktop/Input.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace {
using namespace platform;
using desktop::Viewport;

// A screen with two buttons and a panel that can be opened over the first.
struct Screen {
  Headless h;
  int firstClicks = 0, secondClicks = 0;
  Object* first = nullptr;
  Object* second = nullptr;
  Object* shield = nullptr;

  Screen() {
    Object* root = h.engine().CreateRoot("Screen");
    root->setSize({5.625f, 10});
    first = Button(root, "First", {-1.5f, 2.0f, 0}, {1.2f, 0.8f}, firstClicks);
    second = Button(root, "Second", {1.5f, -3.0f, 0}, {1.0f, 1.0f}, secondClicks);
    shield = root->AddChild("Shield");
    shield->setLocalPosition({-1.5f, 2.0f, 0});
    shield->setSize({2, 2});
    shield->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    shield->setShown(false);
  }
  Object* Button(Object* root, const std::string& name, Vec3 pos, Vec2 size, int& counter) {
    Object* o = root->AddChild(name);
    o->setLocalPosition(pos);
    o->setSize(size);
    o->AddComponent<Image>();
    o->AddComponent<platform::Button>()->clicks.Add([&counter] { ++counter; });
    return o;
  }
  Vec2 PixelOf(const Viewport& v, Object* o, Vec2 offset = {}) {
    Rect r = o->worldRect();
    return v.PointToPixels({r.cx + offset.x, r.cy + offset.y});
  }
};

TEST(Input, AClickAtAButtonsPixelsRunsItsListener) {
  for (auto [w, h] : {std::pair{450, 800}, std::pair{700, 600}, std::pair{300, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen s;
    Viewport view(w, h);
    ASSERT_TRUE(desktop::PointerDown(s.h.engine(), view, s.PixelOf(view, s.first)));
    s.h.Frame();
    EXPECT_EQ(s.firstClicks, 1);
    EXPECT_EQ(s.secondClicks, 0);
    // Near the corner of the second button, still inside it.
    ASSERT_TRUE(desktop::PointerDown(s.h.engine(), view, s.PixelOf(view, s.second, {0.45f, -0.45f})));
    s.h.Frame();
    EXPECT_EQ(s.firstClicks, 1);
    EXPECT_EQ(s.secondClicks, 1);
  }
}

TEST(Input, AClickBesideAButtonOrUnderAnOpenPanelDoesNothing) {
  Screen s;
  Viewport view(450, 800);
  // Just right of the first button's edge (it is 1.2 units wide).
  desktop::PointerDown(s.h.engine(), view, s.PixelOf(view, s.first, {0.65f, 0}));
  s.h.Frame();
  EXPECT_EQ(s.firstClicks, 0);
  s.shield->setShown(true);
  desktop::PointerDown(s.h.engine(), view, s.PixelOf(view, s.first));
  s.h.Frame();
  EXPECT_EQ(s.firstClicks, 0);
}

TEST(Input, AClickOnABarBesideTheWorldIsDropped) {
  Screen s;
  // A wide window: the first button sits at the world's left, next to the bar.
  Viewport view(1000, 800);
  EXPECT_FALSE(desktop::PointerDown(s.h.engine(), view, {view.area().x - 2, 400}));
  EXPECT_FALSE(desktop::PointerDown(s.h.engine(), view, {view.area().x + view.area().w + 2, 400}));
  s.h.Frame();
  EXPECT_EQ(s.firstClicks + s.secondClicks, 0);
}

TEST(Input, ATouchIsPlacedByItsShareOfTheWindow) {
  Screen s;
  Viewport view(450, 800);
  Vec2 target = s.PixelOf(view, s.second);
  Vec2 touch = desktop::TouchToPixels(view, target.x / 450.0f, target.y / 800.0f);
  EXPECT_NEAR(touch.x, target.x, 1e-3);
  EXPECT_NEAR(touch.y, target.y, 1e-3);
  desktop::PointerDown(s.h.engine(), view, touch);
  s.h.Frame();
  EXPECT_EQ(s.secondClicks, 1);
}

TEST(Input, EscapeIsTheBackKeyForOneFrame) {
  Screen s;
  desktop::BackKeyDown(s.h.engine());
  s.h.Frame();
  EXPECT_TRUE(s.h.engine().backKeyDown());
  s.h.Frame();
  EXPECT_FALSE(s.h.engine().backKeyDown());
}
}  // namespace
