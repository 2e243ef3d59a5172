// The content-pack builder, run as the real build_content_pack program on an
// authoring folder made here; its packs are read back as the game reads them.

#include <gtest/gtest.h>

#include "levels/LoadFromFileExample.h"
#include "levels_support.h"
#include "support/run_program.h"

namespace {

using ToolRun = fixture::ProgramRun;

ToolRun Tool(const std::vector<std::string>& args) { return fixture::RunProgram(BUILD_CONTENT_PACK_PROGRAM, args); }

// An authoring folder and an output folder, removed afterwards.
struct Work {
  std::string root = platform::MakeTempFolder("picwords-packtool-");
  std::string authoring = root + "/authoring";
  std::string output = root + "/out";
  ~Work() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string Level(int n) const { return authoring + "/Resources/Level_" + std::to_string(n); }
  // Word number i + 1 of level n holds words[i], scrambled, with its picture.
  void AddLevel(int n, const std::vector<std::string>& words) const {
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string num = std::to_string(i + 1);
      lv::WriteFile(Level(n) + "/image/" + num + ".jpg", lv::NumberedJpeg(static_cast<int>(i) + 1));
      lv::WriteFile(Level(n) + "/text/" + num + ".txt", lv::Text(fixture::WordFileFor(words[i])));
    }
  }
  std::string Pack(int p) const { return output + "/ContentBundles/level_" + std::to_string(p); }
};

std::vector<std::string> EntryNames(const std::string& zipPath) {
  std::vector<std::string> names;
  int err = 0;
  zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> WordsOf(const std::vector<platform::TextItem>& items) {
  std::vector<std::string> out;
  for (const auto& t : items)
    for (const auto& w : WordFiles::WordsOfItem(t.text, u"e:", u"en:")) out.push_back(platform::ToUtf8(w));
  return out;
}

TEST(PackTool, EveryFiveLevelsMakeOnePackWithTheAssetPathsOfTheGame) {
  Work w;
  w.AddLevel(0, {"cat", "sun"});
  w.AddLevel(3, {"lamp"});
  w.AddLevel(7, {"hand", "eye", "nose"});
  w.AddLevel(12, {"moon"});
  const ToolRun run = Tool({w.authoring, w.output});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("level_0: 2 levels, 3 pictures, 3 word files")) << run.output;
  EXPECT_TRUE(run.Says("level_1: 1 level, 3 pictures, 3 word files")) << run.output;
  EXPECT_TRUE(run.Says("level_2: 1 level, 1 picture, 1 word file\n")) << run.output;
  EXPECT_FALSE(std::filesystem::exists(w.Pack(3)));

  EXPECT_EQ(EntryNames(w.Pack(1)),
            (std::vector<std::string>{"Assets/Resources/level_7/image/1.jpg", "Assets/Resources/level_7/image/2.jpg",
                                      "Assets/Resources/level_7/image/3.jpg", "Assets/Resources/level_7/text/1.txt",
                                      "Assets/Resources/level_7/text/2.txt", "Assets/Resources/level_7/text/3.txt"}));
  EXPECT_EQ(EntryNames(w.Pack(2)), (std::vector<std::string>{"Assets/Resources/level_12/image/1.jpg",
                                                             "Assets/Resources/level_12/text/1.txt"}));

  auto bundle = platform::OpenContentBundle(w.Pack(0));
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  EXPECT_EQ(WordsOf(load.LoadBundles_WordText(bundle.get(), 0)), (std::vector<std::string>{"cat", "sun"}));
  EXPECT_EQ(WordsOf(load.LoadBundles_WordText(bundle.get(), 3)), std::vector<std::string>{"lamp"});
  auto pictures = load.LoadBundles(bundle.get(), 0);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NEAR(pictures[1]->rgba[0], 20, 8);
  // The bytes are the author's, unchanged.
  auto text = bundle->LoadText("Assets/Resources/level_0/text/2.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, fixture::WordFileFor("sun"));

  // Built again, the packs are replaced whole.
  w.AddLevel(3, {"bed"});
  ASSERT_EQ(Tool({w.authoring, w.output}).exitCode, 0);
  bundle = platform::OpenContentBundle(w.Pack(0));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(WordsOf(load.LoadBundles_WordText(bundle.get(), 3)), std::vector<std::string>{"bed"});
}

TEST(PackTool, APlainWordFileIsRefused) {
  Work w;
  w.AddLevel(0, {"cat"});
  lv::WriteFile(w.Level(0) + "/text/2.txt", lv::Text("e:sun\nf:soleil"));
  lv::WriteFile(w.Level(0) + "/image/2.jpg", lv::NumberedJpeg(2));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Says(w.Level(0) + "/text/2.txt")) << run.output;
  EXPECT_TRUE(run.Says("scramble_words")) << run.output;
  EXPECT_FALSE(std::filesystem::exists(w.Pack(0)));
}

TEST(PackTool, APictureTheGameCannotDecodeIsRefusedAndNoPackIsLeft) {
  Work w;
  w.AddLevel(5, {"moon", "star"});
  lv::WriteFile(w.Level(5) + "/image/2.jpg", lv::Text("GIF89a this is not a jpeg"));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Says(w.Level(5) + "/image/2.jpg")) << run.output;
  EXPECT_FALSE(std::filesystem::exists(w.Pack(1)));
}

TEST(PackTool, UsageAndMissingFolders) {
  Work w;
  EXPECT_EQ(Tool({}).exitCode, 2);
  EXPECT_EQ(Tool({w.authoring}).exitCode, 2);
  EXPECT_EQ(Tool({w.authoring, w.output, "extra"}).exitCode, 2);
  const ToolRun missing = Tool({w.root + "/nowhere", w.output});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.Says("no such folder")) << missing.output;
  // A folder without level folders has nothing to pack.
  std::filesystem::create_directories(w.authoring + "/Resources");
  const ToolRun empty = Tool({w.authoring, w.output});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_TRUE(empty.Says("no level folders")) << empty.output;
  EXPECT_EQ(Tool({"--help"}).exitCode, 0);
}

TEST(PackTool, GapsAndStrayFilesAreWarnedAbout) {
  Work w;
  w.AddLevel(2, {"dog", "horse", "cow", "fish"});
  std::filesystem::remove(w.Level(2) + "/text/3.txt");
  lv::WriteFile(w.Level(2) + "/image/05.jpg", lv::NumberedJpeg(5));
  lv::WriteFile(w.Level(2) + "/text/21.txt", lv::Text(fixture::WordFileFor("sheep")));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("warning: Level_2: pictures and word files have different numbers")) << run.output;
  EXPECT_TRUE(run.Says("05.jpg is not looked for")) << run.output;
  EXPECT_TRUE(run.Says("21.txt is not looked for")) << run.output;
  EXPECT_EQ(EntryNames(w.Pack(0)).size(), 7u);  // four pictures, three word files
}

}  // namespace
