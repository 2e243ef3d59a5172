// Level pictures decode at the size they are drawn: scaled down while
// decoding and shrunk, never below the drawn size, and still the same picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "levels_support.h"

namespace {

// A smooth picture with sharp squares: red grows to the right, green
// downwards, blue is on in a checkerboard of 64-pixel squares.
std::uint8_t Source(int x, int y, int c, int w, int h) {
  if (c == 0) return static_cast<std::uint8_t>(x * 255 / (w - 1));
  if (c == 1) return static_cast<std::uint8_t>(y * 255 / (h - 1));
  return ((x / 64 + y / 64) % 2) ? 230 : 20;
}

// How a test picture is stored: colour, progressive, grey (the red ramp
// alone) or CMYK as Adobe writes it (inverted, with a constant black).
enum class Kind { kColour, kProgressive, kGrey, kCmyk };
constexpr int kCmykBlack = 200;  // stored K: the picture shows at 200/255

lv::Bytes Encode(int w, int h, Kind kind = Kind::kColour) {
  made::JpegStyle style{95, kind == Kind::kProgressive};
  if (kind == Kind::kGrey) style.space = JCS_GRAYSCALE, style.components = 1;
  if (kind == Kind::kCmyk) style.space = JCS_CMYK, style.components = 4;
  const int n = style.components;
  return made::Jpeg(
      w, h,
      [&](int y, std::uint8_t* row) {
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < n; ++c) row[x * n + c] = c == 3 ? kCmykBlack : Source(x, y, c, w, h);
      },
      style);
}

// The source averaged over the area one decoded pixel covers, source
// pixels at its border counted by the share of them it covers.
double Reference(int X, int Y, int c, int w, int h, int W, int H) {
  const double x0 = static_cast<double>(X) * w / W, x1 = static_cast<double>(X + 1) * w / W;
  const double y0 = static_cast<double>(Y) * h / H, y1 = static_cast<double>(Y + 1) * h / H;
  double sum = 0, area = 0;
  for (int y = static_cast<int>(y0); y < h && y < y1; ++y)
    for (int x = static_cast<int>(x0); x < w && x < x1; ++x) {
      const double share = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) *
                           (std::min<double>(y + 1, y1) - std::max<double>(y, y0));
      sum += share * Source(x, y, c, w, h);
      area += share;
    }
  return sum / area;
}

// What channel c of decoded pixel (X, Y) should show, by how it was stored.
double Shown(int c, Kind kind, int w, int h, int X, int Y, int W, int H) {
  if (kind == Kind::kGrey) return Reference(X, Y, 0, w, h, W, H);
  const double value = Reference(X, Y, c, w, h, W, H);
  return kind == Kind::kCmyk ? value * kCmykBlack / 255 : value;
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
    Kind kind = Kind::kColour;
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
      {517, 389, 368, 489, 368},    // odd sides, no multiple of the decoder's blocks
      {1001, 777, 368, 474, 368},   // a half rounds up (501 x 389), then shrunk
      {371, 1203, 368, 368, 1193},  // a tall picture, shrunk by a hair
      {37, 23, 368, 37, 23},        // tiny and odd: as stored
      {369, 369, 368, 368, 368},    // one row and column too many
      {512, 512, 368, 368, 368, Kind::kProgressive},
      {700, 500, 368, 515, 368, Kind::kGrey},
      {300, 200, 368, 300, 200, Kind::kGrey},
      {700, 500, 368, 515, 368, Kind::kCmyk},
      {300, 200, 368, 300, 200, Kind::kCmyk},
  };
  Folder f;
  const std::string path = ContentPack::ImagePath(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.drawSide) + ", kind " +
                 std::to_string(static_cast<int>(c.kind)));
    ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", {{path, Encode(c.w, c.h, c.kind)}}));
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
          const double d = std::abs(px[ch] - Shown(ch, c.kind, c.w, c.h, X, Y, p.width, p.height));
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

// Many pictures at once, on several workers, each decoded and shrunk on its
// own: every one comes back whole and as itself, in the order asked for.
TEST(PictureDecode, ABatchOfLargePicturesComesBackInOrderEachItself) {
  Folder f;
  std::vector<std::pair<std::string, lv::Bytes>> entries;
  std::vector<std::string> paths;
  for (int n = 1; n <= 12; ++n) {
    paths.push_back(ContentPack::ImagePath(0, n));
    entries.push_back({paths.back(), made::FlatJpeg(512 + n, 512, static_cast<std::uint8_t>(n * 20), 128, 64)});
  }
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", entries));
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  const platform::PictureBatch batch = bundle->LoadPictures(paths, {368, 0});
  ASSERT_EQ(batch.pictures.size(), paths.size()) << batch.reason;
  for (int n = 1; n <= 12; ++n) {
    const platform::Picture& p = *batch.pictures[static_cast<size_t>(n - 1)];
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.height, 368);
    ASSERT_EQ(p.width, static_cast<int>(std::lround((512.0 + n) * 368 / 512)));
    ASSERT_TRUE(p.hasPixels());
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
      ASSERT_NEAR(p.rgba[i], n * 20, 4) << "at byte " << i;
      ASSERT_NEAR(p.rgba[i + 1], 128, 4) << "at byte " << i;
      ASSERT_EQ(p.rgba[i + 3], 255) << "at byte " << i;
    }
  }
}

// The budget holds in the order asked for, whichever pictures the workers
// happen to measure first: the pictures within it load, the next is refused.
TEST(PictureDecode, ThePixelBudgetCutsInProbeOrder) {
  Folder f;
  std::vector<std::pair<std::string, lv::Bytes>> entries;
  std::vector<std::string> paths;
  for (int n = 1; n <= 10; ++n) {
    paths.push_back(ContentPack::ImagePath(0, n));
    entries.push_back({paths.back(), made::FlatJpeg(1000, 1000, static_cast<std::uint8_t>(n * 20), 50, 50)});
  }
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", entries));
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  for (int round = 0; round < 5; ++round) {
    const platform::PictureBatch batch = bundle->LoadPictures(paths, {0, 3500000});
    ASSERT_EQ(batch.pictures.size(), 3u) << batch.reason;
    EXPECT_EQ(batch.failedPath, paths[3]);
    EXPECT_EQ(batch.reason, "the level's pictures pass 3 million pixels");
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(batch.pictures[static_cast<size_t>(n - 1)]->rgba[0], n * 20, 4);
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
  EXPECT_EQ(level->rgba.capacity(), 0u);  // gone, not only emptied
  EXPECT_EQ(level->width, 8);  // the size is still known
  // A picture loaded by itself (the authoring tools check packs so) keeps them.
  platform::PictureRef single = bundle->LoadPicture(path);
  ASSERT_TRUE(single);
  single->ReleasePixels();
  EXPECT_TRUE(single->hasPixels());
}

}  // namespace
