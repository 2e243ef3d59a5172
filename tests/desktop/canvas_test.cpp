// Text and fills as the window draws them, on a software renderer (no window
// needed).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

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
  // The grey level (0 black, 255 white) of each pixel of the surface.
  std::vector<int> Grey() const {
    std::vector<int> out;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + surface->pitch * y);
      for (int x = 0; x < surface->w; ++x) out.push_back(static_cast<int>(row[x] & 0xFF));
    }
    return out;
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
// The text's ink, cut to the smallest box around it: from the canvas's
// drawing (black on the world's white) or from a rendering's coverage.
struct Ink {
  int w = 0, h = 0;
  std::vector<int> cover;  // 0 to 255 per pixel, row by row
};

Ink Cut(int width, int height, const std::function<int(int, int)>& coverAt) {
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (coverAt(x, y) > 96) {  // faint edge pixels may blend a step lighter
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  Ink ink;
  if (x1 < 0) return ink;
  ink.w = x1 - x0 + 1;
  ink.h = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) ink.cover.push_back(coverAt(x, y));
  return ink;
}

// One font opened for every size, set to the size in use, must draw what a
// font opened from the file at that size draws, whatever sizes came before.
TEST_F(Canvas, TextLooksAsTheFontOpenedAtItsOwnSizeDrawsIt) {
  SdlCanvas canvas(renderer, font);
  const platform::desktop::Viewport view(400, 400);  // the world: x 87.5 to 312.5
  for (int size : {40, 18, 40, 27}) {
    SCOPED_TRACE(size);
    const std::string text = "Quadrat " + std::to_string(size);
    DrawCommand c = Text(text, static_cast<float>(size), 200);
    c.rect = {100, 100, 200, 150};
    c.color = {0, 0, 0, 1};
    canvas.Draw({c}, view);
    const std::vector<int> grey = Grey();
    // Only inside the world: the bars beside it are dark too.
    const Ink drawn = Cut(surface->w, surface->h, [&](int x, int y) {
      return x < 90 || x >= 310 ? 0 : 255 - grey[static_cast<size_t>(y * surface->w + x)];
    });

    TTF_Font* own = TTF_OpenFont(font.c_str(), size);
    ASSERT_NE(own, nullptr);
    TTF_SetFontWrappedAlign(own, TTF_WRAPPED_ALIGN_CENTER);  // the label's alignment
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(own, text.c_str(), SDL_Color{255, 255, 255, 255}, 200);
    ASSERT_NE(rendered, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    const Ink wanted = Cut(argb->w, argb->h, [&](int x, int y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + argb->pitch * y);
      return static_cast<int>(row[x] >> 24);
    });
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    TTF_CloseFont(own);

    ASSERT_GT(wanted.w, 0);
    ASSERT_EQ(drawn.w, wanted.w);
    ASSERT_EQ(drawn.h, wanted.h);
    int worst = 0;
    for (size_t i = 0; i < wanted.cover.size(); ++i) worst = std::max(worst, std::abs(drawn.cover[i] - wanted.cover[i]));
    EXPECT_LE(worst, 3);
  }
}

// Rectangles laid side by side at fractions of a pixel share their edges:
// no column of the background shows between them, and each is as wide as
// its rounded edges say.
TEST_F(Canvas, RectanglesThatMeetShareTheirEdgeOnThePixelGrid) {
  SdlCanvas canvas(renderer, "");
  const platform::desktop::Viewport view(400, 400);
  std::vector<DrawCommand> row;
  const float start = 90.3f, width = 13.45f;
  for (int i = 0; i < 15; ++i) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.rect = {start + width * static_cast<float>(i), 50.6f, width, 20.5f};
    c.color = i % 2 ? platform::Color{0, 0, 0, 1} : platform::Color{0.5f, 0.5f, 0.5f, 1};
    row.push_back(c);
  }
  canvas.Draw(row, view);
  const std::vector<int> grey = Grey();
  const int y = 60;
  for (int i = 0; i < 15; ++i) {
    const float x = start + width * static_cast<float>(i);
    const long x0 = std::lround(x), x1 = std::lround(x + width);
    const int want = i % 2 ? 0 : 128;
    for (long px = x0; px < x1; ++px)
      EXPECT_NEAR(grey[static_cast<size_t>(y * surface->w + px)], want, 1) << "rectangle " << i << " column " << px;
  }
  // The top and bottom edges round the same way for all of them.
  for (int i = 0; i < 15; ++i) {
    const long px = std::lround(start + width * (static_cast<float>(i) + 0.5f));
    EXPECT_EQ(grey[static_cast<size_t>(50 * surface->w + px)], 255) << i;
    EXPECT_NE(grey[static_cast<size_t>(51 * surface->w + px)], 255) << i;
    EXPECT_NE(grey[static_cast<size_t>(70 * surface->w + px)], 255) << i;
    EXPECT_EQ(grey[static_cast<size_t>(71 * surface->w + px)], 255) << i;
  }
}
}  // namespace

namespace {
// A fill over stripes of several colours, small and large (the large ones
// are drawn another way), translucent and opaque, and fills of one colour
// after another at growing sizes: each pixel is what blending the colour
// over the stripe under it gives, within a step of rounding, and nothing
// outside the fill changes.
TEST_F(Canvas, FillsBlendOverWhatLiesUnderThem) {
  SdlCanvas canvas(renderer, "");
  const platform::desktop::Viewport view(400, 400);  // the world: x 87.5 to 312.5
  struct Case {
    platform::desktop::PixelRect rect;
    platform::Color color;
  };
  const Case cases[] = {
      {{100, 20, 30, 30}, {0, 0, 0, 0.5f}},         // small
      {{88, 0, 224, 400}, {0, 0, 0, 0.6f}},         // the whole world
      {{120, 60, 150, 200}, {0.2f, 0.4f, 1, 0.3f}},  // coloured
      {{100, 40, 100, 100}, {1, 1, 1, 0.75f}},
      {{100, 40, 200, 300}, {1, 1, 1, 0.25f}},  // the same colour larger
      {{100, 40, 100, 100}, {1, 1, 1, 0.9f}},   // and smaller again
      {{100, 30, 92, 92}, {1, 1, 1, 1}},        // opaque, as a tile's face
      {{87.6f, 10.2f, 300, 45.7f}, {0.3f, 0.6f, 0.1f, 1}},  // past the world's right edge
      {{88, 0, 224, 400}, {0.93f, 0.95f, 0.98f, 1}},        // the whole world, opaque
      {{150, 100, 40, 40}, {0.5f, 0.1f, 0.9f, 1}},          // small and opaque
  };
  const auto channel = [](Uint32 pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rect.x << "," << k.rect.y << " " << k.rect.w << "x" << k.rect.h);
    std::vector<DrawCommand> list;
    for (int i = 0; i < 8; ++i) {
      DrawCommand stripe;
      stripe.kind = DrawCommand::Kind::Fill;
      stripe.rect = {88, 50.0f * static_cast<float>(i), 224, 50};
      const float grey = static_cast<float>(i) / 7;
      stripe.color = {grey, 1 - grey, grey / 2, 1};
      list.push_back(stripe);
    }
    canvas.Draw(list, view);
    std::vector<Uint32> under(static_cast<size_t>(surface->w * surface->h));
    for (int y = 0; y < surface->h; ++y)
      std::copy_n(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + surface->pitch * y),
                  surface->w, under.begin() + y * surface->w);

    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Fill;
    fill.rect = k.rect;
    fill.color = k.color;
    list.push_back(fill);
    canvas.Draw(list, view);

    const int alpha = static_cast<int>(std::lround(k.color.a * 255));
    const float c[3] = {k.color.r, k.color.g, k.color.b};
    const long x0 = std::lround(k.rect.x), y0 = std::lround(k.rect.y);
    const long x1 = std::lround(k.rect.x + k.rect.w), y1 = std::lround(k.rect.y + k.rect.h);
    int worst = 0;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + surface->pitch * y);
      for (int x = 0; x < surface->w; ++x) {
        const Uint32 before = under[static_cast<size_t>(y * surface->w + x)];
        const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1 && x >= 87 && x < 312;  // the world's clip
        for (int ch = 0; ch < 3; ++ch) {
          const int shift = 16 - 8 * ch;
          const int was = channel(before, shift);
          const int want = inside ? static_cast<int>(std::lround((c[ch] * 255 * alpha + was * (255 - alpha)) / 255.0))
                                  : was;
          worst = std::max(worst, std::abs(channel(row[x], shift) - want));
        }
      }
    }
    EXPECT_LE(worst, alpha == 255 ? 0 : 2);
  }
}

// What lies under the screen's drawing: the dark bars beside the world and
// the world's white, whether or not the screen's first fill covers it all,
// in a window with bars and in one that is all world.
TEST_F(Canvas, TheWorldIsWhiteAndTheBarsDarkUnderTheDrawing) {
  const auto fill = [](platform::desktop::PixelRect r, platform::Color c) {
    DrawCommand f;
    f.kind = DrawCommand::Kind::Fill;
    f.rect = r;
    f.color = c;
    return f;
  };
  const Uint32 dark = 24u << 16 | 26u << 8 | 30u;
  for (const int width : {400, 225}) {  // world x 87.5 to 312.5, or all of it
    SCOPED_TRACE(width);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* own = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(own, nullptr);
    {
      SdlCanvas canvas(own, "");
      const platform::desktop::Viewport view(width, 400);
      const auto colourAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + target->pitch * y);
        return row[x] & 0xFFFFFF;
      };
      const bool bars = width > 225;
      const int left = bars ? 88 : 0, right = bars ? 312 : 225;
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 200, 0, 0));  // an earlier frame's pixels
      canvas.Draw({fill({0, 0, 400, 400}, {0, 0, 1, 1})}, view);               // covers the world: blue
      EXPECT_EQ(colourAt(left, 200), 0x0000FFu);
      EXPECT_EQ(colourAt(right - 1, 399), 0x0000FFu);
      if (bars) {
        EXPECT_EQ(colourAt(10, 200), dark);
      }
      canvas.Draw({fill({0, 0, 400, 400}, {0, 0, 1, 0.5f}), fill({100, 100, 20, 20}, {0, 0, 0, 1})}, view);
      EXPECT_NEAR(static_cast<int>(colourAt(left, 200) >> 16), 128, 2) << "not half blue over white";
      canvas.Draw({fill({100, 100, 20, 20}, {0, 0, 0, 1})}, view);  // covers a part only
      EXPECT_EQ(colourAt(left, 200), 0xFFFFFFu);
      EXPECT_EQ(colourAt(right - 1, 399), 0xFFFFFFu);
      EXPECT_EQ(colourAt(110, 110), 0u);
      if (bars) {
        EXPECT_EQ(colourAt(395, 5), dark);
      }
    }
    SDL_DestroyRenderer(own);
    SDL_FreeSurface(target);
  }
}
}  // namespace
