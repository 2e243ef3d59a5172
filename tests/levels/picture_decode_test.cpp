// Level pictures decode at the size they are drawn: scaled down while
// decoding and shrunk, never below the drawn size, and still the same picture.

#include <gtest/gtest.h>

#include <cmath>

#include "levels_support.h"

namespace {

// A smooth picture with sharp squares: red grows to the right, green
// downwards, blue is on in a checkerboard of 64-pixel squares.
std::uint8_t Source(int x, int y, int c, int w, int h) {
  if (c == 0) return static_cast<std::uint8_t>(x * 255 / (w - 1));
  if (c == 1) return static_cast<std::uint8_t>(y * 255 / (h - 1));
  return ((x / 64 + y / 64) % 2) ? 230 : 20;
}

lv::Bytes Encode(int w, int h) {
  return made::Jpeg(w, h, [&](int y, std::uint8_t* row) {
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = Source(x, y, c, w, h);
  });
}

// The source averaged over the area one decoded pixel covers.
double Reference(int X, int Y, int c, int w, int h, int W, int H) {
  const int x0 = X * w / W, x1 = std::max(x0 + 1, (X + 1) * w / W);
  const int y0 = Y * h / H, y1 = std::max(y0 + 1, (Y + 1) * h / H);
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += Source(x, y, c, w, h);
  return sum / ((x1 - x0) * (y1 - y0));
}

struct Folder {
  std::string path = platform::MakeTempFolder("picwords-decode-");
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

TEST(PictureDecode, ScaledPicturesKeepTheirSizeAboveTheDrawnOneAndShowTheSamePicture) {
  struct Case {
    int w, h, drawSide, expectW, expectH;
  };
  const Case cases[] = {
      {1024, 1024, 368, 368, 368},  // the default window's enlarged picture: a half, then shrunk
      {512, 512, 368, 368, 368},    // shrunk only
      {512, 512, 256, 256, 256},    // a half only
      {512, 512, 100, 100, 100},    // a quarter, then shrunk
      {512, 512, 64, 64, 64},       // the smallest scale, an eighth
      {256, 256, 368, 256, 256},    // smaller than drawn: as stored, never enlarged
      {512, 512, 0, 512, 512},      // no drawn size: as stored
      {1000, 800, 368, 460, 368},   // the shorter side decides
      {600, 300, 368, 600, 300},
  };
  Folder f;
  const std::string path = ContentPack::ImagePath(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.drawSide));
    ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", {{path, Encode(c.w, c.h)}}));
    auto bundle = platform::OpenContentBundle(f.path + "/level_0");
    ASSERT_TRUE(bundle);
    const platform::PictureBatch batch = bundle->LoadPictures({path}, {c.drawSide, 0});
    ASSERT_EQ(batch.pictures.size(), 1u) << batch.reason;
    const platform::Picture& p = *batch.pictures[0];
    ASSERT_EQ(p.width, c.expectW);
    ASSERT_EQ(p.height, c.expectH);
    ASSERT_TRUE(p.hasPixels());
    double total = 0;
    int worst = 0;
    for (int Y = 0; Y < p.height; ++Y)
      for (int X = 0; X < p.width; ++X) {
        const std::uint8_t* px = &p.rgba[static_cast<size_t>((Y * p.width + X) * 4)];
        EXPECT_EQ(px[3], 255);
        for (int ch = 0; ch < 3; ++ch) {
          const double d = std::abs(px[ch] - Reference(X, Y, ch, c.w, c.h, p.width, p.height));
          total += d;
          worst = std::max(worst, static_cast<int>(d));
        }
      }
    // JPEG rounding everywhere, and softer edges of the squares at most.
    EXPECT_LT(total / (p.width * p.height * 3.0), 3.0);
    EXPECT_LT(worst, 110);
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(PictureDecode, LevelPicturesMayLetTheirPixelsGoOthersKeepThem) {
  Folder f;
  const std::string path = ContentPack::ImagePath(0, 1);
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", {{path, lv::NumberedJpeg(1)}}));
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  // A level's picture: once a texture holds it, its pixels can go.
  platform::PictureRef level = bundle->LoadPictures({path}, platform::LevelPictureLimits()).pictures.at(0);
  ASSERT_TRUE(level->hasPixels());
  level->ReleasePixels();
  EXPECT_FALSE(level->hasPixels());
  EXPECT_EQ(level->width, 8);  // the size is still known
  // A picture loaded by itself (the authoring tools check packs so) keeps them.
  platform::PictureRef single = bundle->LoadPicture(path);
  ASSERT_TRUE(single);
  single->ReleasePixels();
  EXPECT_TRUE(single->hasPixels());
}

}  // namespace
