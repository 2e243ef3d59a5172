// The mapping between world units and window pixels, with letterboxing.

#include <gtest/gtest.h>

#include "platform/desktop/Viewport.h"

namespace {
using platform::Rect;
using platform::Vec2;
using platform::desktop::Viewport;

struct Case {
  int w, h;
  float ppu;            // pixels per world unit
  float areaX, areaY;   // top-left of the world's part of the window
};

TEST(Viewport, TheWorldFitsTheWindowWholeAndCentred) {
  const Case cases[] = {
      {450, 800, 80, 0, 0},         // exactly 9:16
      {900, 1600, 160, 0, 0},       // twice as large
      {700, 600, 60, 181.25f, 0},   // wider: bars left and right
      {450, 1000, 80, 0, 100},      // taller: bars above and below
      {1, 1, 0.1f, 0.21875f, 0},    // tiny, still a whole world
  };
  for (const Case& c : cases) {
    Viewport v(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(), c.ppu);
    EXPECT_NEAR(v.area().x, c.areaX, 1e-3);
    EXPECT_NEAR(v.area().y, c.areaY, 1e-3);
    EXPECT_NEAR(v.area().w / v.area().h, 5.625f / 10.0f, 1e-4);
    // The world's corners land on the area's corners, y up in the world and
    // down in the window.
    Vec2 topLeft = v.PointToPixels({-5.625f / 2, 5});
    Vec2 bottomRight = v.PointToPixels({5.625f / 2, -5});
    EXPECT_NEAR(topLeft.x, v.area().x, 1e-3);
    EXPECT_NEAR(topLeft.y, v.area().y, 1e-3);
    EXPECT_NEAR(bottomRight.x, v.area().x + v.area().w, 1e-3);
    EXPECT_NEAR(bottomRight.y, v.area().y + v.area().h, 1e-3);
    Vec2 centre = v.PointToPixels({0, 0});
    EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3);
  }
}

TEST(Viewport, PixelsAndWorldPointsMapBackAndForth) {
  Viewport v(700, 600);
  for (Vec2 p : {Vec2{0, 0}, Vec2{1.5f, -3.25f}, Vec2{-2.8f, 4.9f}, Vec2{2.0f, 0.1f}}) {
    Vec2 back = v.PointToWorld(v.PointToPixels(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  // A pixel just below and right of the centre is a little right and down in the world.
  Vec2 w = v.PointToWorld({350 + 60, 300 + 30});
  EXPECT_NEAR(w.x, 1.0f, 1e-4);
  EXPECT_NEAR(w.y, -0.5f, 1e-4);
}

TEST(Viewport, ARectangleKeepsItsCentreAndScalesItsSize) {
  Viewport v(450, 800);
  auto r = v.RectToPixels(Rect{1.0f, 2.0f, 1.25f, 0.5f});
  EXPECT_FLOAT_EQ(r.w, 100);
  EXPECT_FLOAT_EQ(r.h, 40);
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 225 + 80);
  EXPECT_FLOAT_EQ(r.y + r.h / 2, 400 - 160);
}

TEST(Viewport, TheBarsAreNotPartOfTheWorld) {
  Viewport v(700, 600);
  EXPECT_FALSE(v.InWorld({10, 300}));
  EXPECT_FALSE(v.InWorld({181, 300}));
  EXPECT_TRUE(v.InWorld({182, 300}));
  EXPECT_TRUE(v.InWorld({350, 0}));
  EXPECT_TRUE(v.InWorld({518, 599}));
  EXPECT_FALSE(v.InWorld({519, 300}));
  EXPECT_FALSE(v.InWorld({690, 300}));
  EXPECT_FALSE(v.InWorld({350, 600}));
}
}  // namespace
