// The picture rasterizer, run as the real rasterize_pictures program on the
// installed emoji artwork; what it draws is read back with the game's own
// picture loader.

#include <gtest/gtest.h>

#include "levels_support.h"
#include "support/run_program.h"

namespace {

fixture::ProgramRun Rasterize(const std::vector<std::string>& args) {
  return fixture::RunProgram(RASTERIZE_PICTURES_PROGRAM, args);
}

struct Work {
  std::string root = platform::MakeTempFolder("picwords-raster-");
  std::string authoring = root + "/authoring";
  ~Work() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string Level(int n) const { return authoring + "/Resources/Level_" + std::to_string(n); }
  void Choose(int level, int word, const std::string& stem) const {
    lv::WriteFile(Level(level) + "/picture/" + std::to_string(word) + ".txt", lv::Text(stem + "\n"));
  }
  // A drawn JPEG decoded by the game's loader.
  platform::PictureRef Decode(const std::string& file) const {
    const std::string zip = root + "/probe.zip";
    if (!lv::WriteZip(zip, {{"p.jpg", lv::ReadFile(file)}})) return nullptr;
    auto bundle = platform::OpenContentBundle(zip);
    return bundle ? bundle->LoadPicture("p.jpg") : nullptr;
  }
};

struct Rgb {
  int r, g, b;
};
Rgb At(const platform::Picture& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}
bool White(Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }

TEST(Rasterize, EachChosenPictureIsDrawnCentredOnAWhiteCardWithTheLevelsThumbnail) {
  Work w;
  w.Choose(0, 1, "1f34e");  // red apple
  w.Choose(0, 2, "1f333");  // deciduous tree
  w.Choose(4, 3, "1f319");  // a level whose first picture is number 3
  const auto run = Rasterize({PICWORDS_ARTWORK_DIR, w.authoring});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("2 levels drawn")) << run.output;

  auto apple = w.Decode(w.Level(0) + "/image/1.jpg");
  ASSERT_TRUE(apple);
  EXPECT_EQ(apple->width, 368);
  EXPECT_EQ(apple->height, 368);
  // The margin is white all round; the apple in the middle is red.
  for (int at : {0, 20, 184, 347, 367}) {
    EXPECT_TRUE(White(At(*apple, at, 10))) << at;
    EXPECT_TRUE(White(At(*apple, at, 357))) << at;
    EXPECT_TRUE(White(At(*apple, 10, at))) << at;
    EXPECT_TRUE(White(At(*apple, 357, at))) << at;
  }
  const Rgb middle = At(*apple, 184, 220);
  EXPECT_GT(middle.r, 150);
  EXPECT_LT(middle.g, 90);

  auto tree = w.Decode(w.Level(0) + "/image/2.jpg");
  ASSERT_TRUE(tree);
  const Rgb leaves = At(*tree, 184, 140);
  EXPECT_GT(leaves.g, leaves.r + 40);  // green, not the apple again

  // The thumbnail is the level's first picture on a wider card.
  auto thumb = w.Decode(w.Level(0) + "/thumbnail.jpg");
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width, 120);
  EXPECT_EQ(thumb->height, 80);
  EXPECT_TRUE(White(At(*thumb, 5, 40)));
  EXPECT_GT(At(*thumb, 60, 48).r, 150);
  EXPECT_LT(At(*thumb, 60, 48).g, 90);
  EXPECT_TRUE(std::filesystem::exists(w.Level(4) + "/thumbnail.jpg"));
  EXPECT_TRUE(std::filesystem::exists(w.Level(4) + "/image/3.jpg"));
  // Without --drop-sources the author's choices stay.
  EXPECT_TRUE(std::filesystem::exists(w.Level(0) + "/picture/1.txt"));
}

TEST(Rasterize, DropSourcesRemovesThePictureFoldersOnceDrawn) {
  Work w;
  w.Choose(2, 1, "2b50");
  const auto run = Rasterize({"--drop-sources", PICWORDS_ARTWORK_DIR, w.authoring});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(w.Level(2) + "/picture"));
  EXPECT_TRUE(std::filesystem::exists(w.Level(2) + "/image/1.jpg"));
}

TEST(Rasterize, ABadChoiceStopsTheRunAndNamesTheFile) {
  struct Case {
    std::string stem, said;
  };
  const std::vector<Case> cases = {
      {"../../etc/passwd", "is not an artwork file stem"},
      {"1F34E", "is not an artwork file stem"},  // the artwork's names are lower case
      {"", "is not an artwork file stem"},
      {"1f34e-", "is not an artwork file stem"},
      {"fffff", "no artwork"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    Work w;
    w.Choose(1, 1, "1f34e");
    w.Choose(1, 2, c.stem);
    const auto run = Rasterize({"--drop-sources", PICWORDS_ARTWORK_DIR, w.authoring});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.Says(w.Level(1) + "/picture/2.txt")) << run.output;
    EXPECT_TRUE(run.Says(c.said)) << run.output;
    // The sources of a level that failed are kept for the author to mend.
    EXPECT_TRUE(std::filesystem::exists(w.Level(1) + "/picture/2.txt"));
  }
}

TEST(Rasterize, UsageAndMissingFolders) {
  Work w;
  std::filesystem::create_directories(w.authoring);
  EXPECT_EQ(Rasterize({}).exitCode, 2);
  EXPECT_EQ(Rasterize({PICWORDS_ARTWORK_DIR}).exitCode, 2);
  EXPECT_EQ(Rasterize({"--help"}).exitCode, 0);
  const auto noArtwork = Rasterize({w.root + "/nowhere", w.authoring});
  EXPECT_EQ(noArtwork.exitCode, 2);
  EXPECT_TRUE(noArtwork.Says("no such folder: " + w.root + "/nowhere")) << noArtwork.output;
  EXPECT_EQ(Rasterize({PICWORDS_ARTWORK_DIR, w.root + "/nowhere"}).exitCode, 2);
}

}  // namespace
