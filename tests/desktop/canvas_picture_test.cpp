// Pictures as the window draws them, on a software renderer: uploaded once,
// a level picture then keeps no pixels of its own, and its texture stays as
// long as the picture does however long it goes undrawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/SdlCanvas.h"
#include "platform/drawahead.h"

namespace {
using platform::desktop::DrawCommand;
using platform::desktop::SdlCanvas;
using platform::desktop::Viewport;

struct CanvasPictures : ::testing::Test {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    platform::SetContentWait(-1);
  }
  // The colour at the centre of the surface, as 0xRRGGBB.
  Uint32 Centre() const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + surface->pitch * (surface->h / 2);
    const Uint32 argb = reinterpret_cast<const Uint32*>(row)[surface->w / 2];
    return argb & 0xFFFFFF;
  }
  static std::shared_ptr<platform::Picture> Red(bool releasable, std::uint8_t alpha = 255) {
    auto p = std::make_shared<platform::Picture>();
    p->width = p->height = 2;
    p->rgba = {255, 0, 0, alpha, 255, 0, 0, alpha, 255, 0, 0, alpha, 255, 0, 0, alpha};
    p->releasable = releasable;
    return p;
  }
  static std::vector<DrawCommand> Covering(const platform::PictureRef& picture, float opacity = 1) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.rect = {0, 0, 90, 160};
    c.color = {1, 1, 1, opacity};
    c.picture = picture;
    return {c};
  }
};

TEST_F(CanvasPictures, ALevelPictureIsDrawnFromItsTextureOnceItsPixelsHaveGone) {
  SdlCanvas canvas(renderer, "");
  const Viewport view(90, 160);
  auto level = Red(true);
  canvas.Draw(Covering(level), view);
  EXPECT_EQ(Centre(), 0xFF0000u);
  EXPECT_FALSE(level->hasPixels());
  EXPECT_EQ(level->width, 2);
  // Long undrawn (a closed panel, another screen), then drawn again.
  for (int i = 0; i < 300; ++i) canvas.Draw({}, view);
  EXPECT_EQ(canvas.cachedPictures(), 1u);
  canvas.Draw(Covering(level), view);
  EXPECT_EQ(Centre(), 0xFF0000u);
  // Gone with the picture.
  level.reset();
  canvas.Draw({}, view);
  EXPECT_EQ(canvas.cachedPictures(), 0u);
}

TEST_F(CanvasPictures, OtherPicturesKeepTheirPixelsAndUnusedTexturesGo) {
  SdlCanvas canvas(renderer, "");
  const Viewport view(90, 160);
  auto kept = Red(false);
  canvas.Draw(Covering(kept), view);
  EXPECT_EQ(Centre(), 0xFF0000u);
  EXPECT_TRUE(kept->hasPixels());
  for (int i = 0; i < 300; ++i) canvas.Draw({}, view);
  EXPECT_EQ(canvas.cachedPictures(), 0u);
  canvas.Draw(Covering(kept), view);  // made again from its pixels
  EXPECT_EQ(Centre(), 0xFF0000u);
}

// A level loaded before it is opened: its pictures become textures while
// the window has time, and the board's first frame finds them made.
TEST_F(CanvasPictures, PicturesAboutToBeDrawnAreMadeAheadAndLetTheirPixelsGo) {
  SdlCanvas canvas(renderer, "");
  const Viewport view(90, 160);
  auto soon = Red(true);
  auto dropped = Red(true);
  platform::DrawAhead({soon, dropped});
  dropped.reset();  // a load left behind: nothing to make for it
  canvas.MakeTexturesAhead();
  EXPECT_FALSE(soon->hasPixels());
  EXPECT_EQ(canvas.cachedPictures(), 1u);
  canvas.MakeTexturesAhead();  // the list was taken
  EXPECT_EQ(canvas.cachedPictures(), 1u);
  canvas.Draw(Covering(soon), view);
  EXPECT_EQ(Centre(), 0xFF0000u);
}

// Opaque pictures are copied without blending; a fading one, or one with
// see-through pixels, still shows what lies under it (the world's white).
TEST_F(CanvasPictures, FadedAndSeeThroughPicturesBlendWithWhatIsUnder) {
  struct Case {
    const char* name;
    std::uint8_t pixelAlpha;
    float opacity;
    Uint32 centre;
  };
  for (const Case& c : {Case{"opaque", 255, 1, 0xFF0000}, Case{"faded", 255, 0.5f, 0xFF8080},
                        Case{"see-through", 128, 1, 0xFF7F7F}}) {
    SCOPED_TRACE(c.name);
    SdlCanvas canvas(renderer, "");
    auto picture = Red(false, c.pixelAlpha);
    canvas.Draw(Covering(picture, c.opacity), Viewport(90, 160));
    const Uint32 got = Centre();
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.centre >> shift) & 0xFF), 2)
          << std::hex << got;
  }
}

TEST_F(CanvasPictures, TheWindowSetsTheSizeLevelPicturesDecodeAt) {
  SdlCanvas canvas(renderer, "");
  canvas.Draw({}, Viewport(450, 800));
  EXPECT_EQ(platform::PictureDrawSide(), 368);  // the enlarged picture: 4.6 of 10 units
  canvas.Draw({}, Viewport(1080, 1920));
  EXPECT_EQ(platform::PictureDrawSide(), 884);
}

}  // namespace
