// Pictures as the window draws them, on a software renderer: uploaded once,
// a level picture then keeps no pixels of its own, and its texture stays as
// long as the picture does however long it goes undrawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/SdlCanvas.h"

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
  static std::shared_ptr<platform::Picture> Red(bool releasable) {
    auto p = std::make_shared<platform::Picture>();
    p->width = p->height = 2;
    p->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    p->releasable = releasable;
    return p;
  }
  static std::vector<DrawCommand> Covering(const platform::PictureRef& picture) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.rect = {0, 0, 90, 160};
    c.color = {1, 1, 1, 1};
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

TEST_F(CanvasPictures, TheWindowSetsTheSizeLevelPicturesDecodeAt) {
  SdlCanvas canvas(renderer, "");
  canvas.Draw({}, Viewport(450, 800));
  EXPECT_EQ(platform::PictureDrawSide(), 368);  // the enlarged picture: 4.6 of 10 units
  canvas.Draw({}, Viewport(1080, 1920));
  EXPECT_EQ(platform::PictureDrawSide(), 884);
}

}  // namespace
