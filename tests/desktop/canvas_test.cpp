// Text as the window draws it, on a software renderer (no window needed).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/desktop/FontLocator.h"
#include "platform/desktop/SdlCanvas.h"

namespace {
using platform::desktop::DrawCommand;
using platform::desktop::SdlCanvas;

struct Canvas : ::testing::Test {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string font;
  void SetUp() override {
    font = platform::desktop::FindFont();
    if (font.empty()) GTEST_SKIP() << "no font installed";
    ASSERT_EQ(TTF_Init(), 0);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (!font.empty()) TTF_Quit();
  }
  static DrawCommand Text(const std::string& text, float fontPixels, float wrapPixels) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {0, 0, wrapPixels, 100};
    c.text = text;
    c.fontPixels = fontPixels;
    c.wrapPixels = wrapPixels;
    return c;
  }
};

// The German caption of the free shuffle in the hint panel was drawn as
// "kosten" over "los".
TEST_F(Canvas, AWordWiderThanTheLineIsDrawnSmallerNotBrokenInTwo) {
  SdlCanvas canvas(renderer, font);
  const platform::Vec2 wide = canvas.TextSize(Text("kostenlos", 40, 0));
  ASSERT_GT(wide.x, 0);
  const float wrap = wide.x * 0.7f;
  const platform::Vec2 fitted = canvas.TextSize(Text("kostenlos", 40, wrap));
  EXPECT_LE(fitted.x, wrap);
  EXPECT_LT(fitted.y, wide.y * 1.2f) << "the word went over two lines";
}

TEST_F(Canvas, WordsThatFitStillWrapBetweenThemAtTheirOwnSize) {
  SdlCanvas canvas(renderer, font);
  const platform::Vec2 one = canvas.TextSize(Text("ein Quadrat", 40, 0));
  const platform::Vec2 word = canvas.TextSize(Text("Quadrat", 40, 0));
  const platform::Vec2 wrapped = canvas.TextSize(Text("ein Quadrat", 40, word.x + 4));
  EXPECT_GT(wrapped.y, one.y * 1.5f);  // two lines
  EXPECT_GE(wrapped.x, word.x);        // at the label's own size
}
}  // namespace
