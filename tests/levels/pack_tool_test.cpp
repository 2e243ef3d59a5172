// The content-pack builder, run as the real build_content_pack program on an
// authoring folder made here; its packs are read back as the game reads them.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "levels/LevelList.h"
#include "levels/LoadFromFileExample.h"
#include "levels_support.h"
#include "support/run_program.h"

namespace {

using ToolRun = fixture::ProgramRun;

// Runs the builder as a separate program and returns its exit code and output. The tests hold it
// to three codes: 0 when packs are built or help is asked for, 1 when the content is refused or
// there is nothing to pack, and 2 for wrong arguments or a missing authoring folder.
ToolRun Tool(const std::vector<std::string>& args) { return fixture::RunProgram(BUILD_CONTENT_PACK_PROGRAM, args); }

// An authoring folder and an output folder, removed afterwards.
struct Work {
  // Must stay declared before authoring and output, which are built from it: members are
  // initialised in the order of declaration.
  std::string root = platform::MakeTempFolder("picwords-packtool-");
  std::string authoring = root + "/authoring";
  std::string output = root + "/out";
  ~Work() {
    // Removal errors are put in ec and ignored, so the destructor does not throw them while a test
    // is ending.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Authoring folders are spelled with a capital, "Level_7", while the paths inside a pack use
  // "level_7".
  std::string Level(int n) const { return authoring + "/Resources/Level_" + std::to_string(n); }
  // Word number i + 1 of level n holds words[i], scrambled, with its picture.
  void AddLevel(int n, const std::vector<std::string>& words) const {
    // Files are numbered from 1 and overwrite those already there. Adding a level again with fewer
    // words leaves its higher-numbered files in place.
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string num = std::to_string(i + 1);
      lv::WriteFile(Level(n) + "/image/" + num + ".jpg", lv::NumberedJpeg(static_cast<int>(i) + 1));
      lv::WriteFile(Level(n) + "/text/" + num + ".txt", lv::Text(fixture::WordFileFor(words[i])));
    }
  }
  std::string Pack(int p) const { return output + "/ContentBundles/level_" + std::to_string(p); }
};

// Returns the names sorted as text, so a comparison does not depend on the order in which the tool
// wrote them. An archive that cannot be opened gives an empty list, which then fails against any
// expected names.
std::vector<std::string> EntryNames(const std::string& zipPath) {
  std::vector<std::string> names;
  int err = 0;
  zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
  // Closes the archive without writing anything. The names belong to the archive, so they were
  // copied into strings before this.
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}

// Unscrambles the items and keeps the words of their English lines, tagged "e:" or "en:", in the
// order of the items.
std::vector<std::string> WordsOf(const std::vector<platform::TextItem>& items) {
  std::vector<std::string> out;
  for (const auto& t : items)
    for (const auto& w : WordFiles::WordsOfItem(t.text, u"e:", u"en:")) out.push_back(platform::ToUtf8(w));
  return out;
}

// By fives, levels 0 and 3 go to pack 0, level 7 to pack 1 and level 12 to pack 2. Inside a pack
// each level keeps its own index in the paths.
TEST(PackTool, EveryFiveLevelsMakeOnePackWithTheAssetPathsOfTheGame) {
  Work w;
  w.AddLevel(0, {"cat", "sun"});
  w.AddLevel(3, {"lamp"});
  w.AddLevel(7, {"hand", "eye", "nose"});
  w.AddLevel(12, {"moon"});
  const ToolRun run = Tool({w.authoring, w.output});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Counts are per pack: two words of level 0 and one of level 3 make three.
  EXPECT_TRUE(run.Says("level_0: 2 levels, 3 pictures, 3 word files")) << run.output;
  EXPECT_TRUE(run.Says("level_1: 1 level, 3 pictures, 3 word files")) << run.output;
  // The line break is part of the text looked for, because "1 word file" would also match the
  // start of "1 word files".
  EXPECT_TRUE(run.Says("level_2: 1 level, 1 picture, 1 word file\n")) << run.output;
  // Nothing was authored for levels 15 to 19, and no empty pack is made for them.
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
  // Picture 2 was made with red 20; the tolerance of 8 allows for JPEG loss.
  EXPECT_NEAR(pictures[1]->rgba[0], 20, 8);
  // The bytes are the author's, unchanged.
  auto text = bundle->LoadText("Assets/Resources/level_0/text/2.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, fixture::WordFileFor("sun"));

  // Built again, the packs are replaced whole.
  w.AddLevel(3, {"bed"});
  ASSERT_EQ(Tool({w.authoring, w.output}).exitCode, 0);
  // Opened afresh, since the bundle held so far was opened on the pack of the first build.
  bundle = platform::OpenContentBundle(w.Pack(0));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(WordsOf(load.LoadBundles_WordText(bundle.get(), 3)), std::vector<std::string>{"bed"});
}

TEST(PackTool, APlainWordFileIsRefused) {
  Work w;
  w.AddLevel(0, {"cat"});
  // Written with readable tags, not scrambled. Its picture is added next, so a missing partner
  // cannot be the reason for the refusal.
  lv::WriteFile(w.Level(0) + "/text/2.txt", lv::Text("e:sun\nf:soleil"));
  lv::WriteFile(w.Level(0) + "/image/2.jpg", lv::NumberedJpeg(2));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Says(w.Level(0) + "/text/2.txt")) << run.output;
  EXPECT_TRUE(run.Says("scramble_words")) << run.output;
  // One bad file holds back the whole pack, including the good word 1 of the same level.
  EXPECT_FALSE(std::filesystem::exists(w.Pack(0)));
}

TEST(PackTool, APictureTheGameCannotDecodeIsRefusedAndNoPackIsLeft) {
  Work w;
  w.AddLevel(5, {"moon", "star"});
  // Level 5 belongs to pack 1. Its word files and its first picture are good, so the bytes of this
  // one are the only reason to refuse.
  lv::WriteFile(w.Level(5) + "/image/2.jpg", lv::Text("GIF89a this is not a jpeg"));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Says(w.Level(5) + "/image/2.jpg")) << run.output;
  EXPECT_FALSE(std::filesystem::exists(w.Pack(1)));
}

TEST(PackTool, UsageAndMissingFolders) {
  Work w;
  // Exactly two folders are required: none, one and three arguments all give 2, the same code as
  // an authoring folder that does not exist.
  EXPECT_EQ(Tool({}).exitCode, 2);
  EXPECT_EQ(Tool({w.authoring}).exitCode, 2);
  EXPECT_EQ(Tool({w.authoring, w.output, "extra"}).exitCode, 2);
  const ToolRun missing = Tool({w.root + "/nowhere", w.output});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.Says("no such folder")) << missing.output;
  // A folder without level folders has nothing to pack.
  std::filesystem::create_directories(w.authoring + "/Resources");
  // An existing folder without levels gives 1, not 2: the arguments were right, but there is
  // nothing to build.
  const ToolRun empty = Tool({w.authoring, w.output});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_TRUE(empty.Says("no level folders")) << empty.output;
  EXPECT_EQ(Tool({"--help"}).exitCode, 0);
}

TEST(PackTool, StrayFilesAreWarnedAboutAndPictureSourcesLeftOut) {
  Work w;
  w.AddLevel(2, {"dog", "horse", "cow"});
  // The game asks for "5.jpg", never "05.jpg", and its numbers stop at 20, so neither this file
  // nor 21.txt would ever be loaded. They are reported and left out, and having no partner file
  // does not make them an error.
  lv::WriteFile(w.Level(2) + "/image/05.jpg", lv::NumberedJpeg(5));
  lv::WriteFile(w.Level(2) + "/text/21.txt", lv::Text(fixture::WordFileFor("sheep")));
  // An author's folder that still holds the sources of its pictures.
  lv::WriteFile(w.Level(2) + "/picture/1.txt", lv::Text("1f415\n"));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("05.jpg is not looked for")) << run.output;
  EXPECT_TRUE(run.Says("21.txt is not looked for")) << run.output;
  // The picture folder is passed over without even a warning, unlike the stray files in image and
  // text.
  EXPECT_FALSE(run.Says("picture/")) << run.output;
  EXPECT_EQ(EntryNames(w.Pack(0)).size(), 6u);  // three pictures, three word files
}

TEST(PackTool, TheLevelListHoldsAThumbnailPerLevel) {
  Work w;
  w.AddLevel(0, {"cat", "sun"});
  w.AddLevel(1, {"dog"});
  w.AddLevel(6, {"moon"});
  // Level 1 has a thumbnail of its own; the others show their first picture.
  lv::WriteFile(w.Level(1) + "/thumbnail.jpg", lv::Jpeg(12, 8, 200, 40, 40));
  const ToolRun run = Tool({w.authoring, w.output});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Counts the levels authored, 0, 1 and 6, whereas LevelList below counts up to the highest
  // index.
  EXPECT_TRUE(run.Says("LevelList: 3 levels")) << run.output;
  EXPECT_EQ(EntryNames(LevelList::File(w.output)),
            (std::vector<std::string>{"level_0.jpg", "level_1.jpg", "level_6.jpg"}));
  // The thumbnail is not packed with the level.
  for (const auto& name : EntryNames(w.Pack(0))) EXPECT_EQ(name.find("thumbnail"), std::string::npos) << name;

  LevelList list(w.output);
  ASSERT_TRUE(list.found());
  // The highest index is 6, so the count is 7. Levels 2 to 5 keep their places in the thumbnails
  // as null, which keeps the place equal to the level index.
  EXPECT_EQ(list.count(), 7);
  auto thumbnails = list.Thumbnails();
  ASSERT_EQ(thumbnails.size(), 7u);
  ASSERT_TRUE(thumbnails[0] && thumbnails[1] && thumbnails[6]);
  EXPECT_NEAR(thumbnails[0]->rgba[0], 10, 8);  // picture 1 of level 0
  // A word picture is 8 wide with red 10, so width 12 and red 200 show that the level's own
  // thumbnail was taken.
  EXPECT_EQ(thumbnails[1]->width, 12);
  EXPECT_NEAR(thumbnails[1]->rgba[0], 200, 8);
  for (int i : {2, 3, 4, 5}) EXPECT_EQ(thumbnails[static_cast<size_t>(i)], nullptr) << i;
}

// The seven lines of a word file, each language's word given.
std::vector<std::string> Lines(const std::array<std::string, 7>& words) {
  std::vector<std::string> out;
  // This order fixes what each place in words means: place 2 is written after "r:", place 5 after
  // "g:".
  const char* tags[] = {"e:", "f:", "r:", "s:", "p:", "g:", "i:"};
  for (size_t i = 0; i < 7; ++i) out.push_back(tags[i] + words[i]);
  return out;
}

// Each case spoils one thing in a level that has just been built without error, then expects exit
// code 1, a message naming the place, and no pack.
TEST(PackTool, ALevelTheBoardCouldNeverCompleteIsRefused) {
  struct Case {
    std::string name;
    std::function<void(const Work&)> spoil;  // on level 3 of three words
    std::vector<std::string> said;           // the level, the file and the language named
  };
  const std::string bear = "/text/2.txt";
  // Writes over word file n of level 3 in properly scrambled form, so a refusal comes from its
  // language lines and not from the file being plain.
  auto rewrite = [](const Work& w, int n, const std::vector<std::string>& lines) {
    lv::WriteFile(w.Level(3) + "/text/" + std::to_string(n) + ".txt", lv::Text(fixture::ScrambledWordFile(lines)));
  };
  const std::vector<Case> cases = {
      {"word file without its picture", [](const Work& w) { std::filesystem::remove(w.Level(3) + "/image/2.jpg"); },
       {"Level_3", "text/2.txt has no picture image/2.jpg"}},
      {"picture without its word file", [](const Work& w) { std::filesystem::remove(w.Level(3) + "/text/3.txt"); },
       {"Level_3", "image/3.jpg has no word file text/3.txt"}},
      {"a language line missing",
       [&](const Work& w) { rewrite(w, 2, {"e:bear", "f:ours", "s:oso", "p:urso", "g:Bär", "i:orso"}); },
       {"Level_3", bear, "no Russian (r:) line"}},
      {"a language line empty", [&](const Work& w) { rewrite(w, 2, Lines({"bear", "ours", "медведь", "oso", "urso", " ", "orso"})); },
       {"Level_3", bear, "German (g:) line has no word"}},
      {"a word of 39 code units",
       [&](const Work& w) {
         // One code unit over the longest word accepted: 38 is packed in the last test of this
         // file.
         rewrite(w, 2, Lines({"bear", "ours", "медведь", "oso", "urso", "Bär", std::string(39, 'o')}));
       },
       {"Level_3", bear, "Italian (i:) word", "39 code units"}},
      {"a word repeated, in another letter case",
       [&](const Work& w) { rewrite(w, 3, Lines({"cat", "Chat", "кот", "gato", "gato", "Katze", "gatto"})); },
       {"Level_3", "text/3.txt: the French (f:) word \"Chat\" is also in", "text/1.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Work w;
    // Level 1 is in pack 0 together with level 3 and stays good, so the missing pack shows that
    // one spoilt level stops the others beside it.
    w.AddLevel(1, {"sun"});
    w.AddLevel(3, {"dog", "bear", "cat"});
    // Gives file 1 the French word "chat". The last case puts "Chat" in file 3, which has to count
    // as the same word despite the capital.
    rewrite(w, 1, Lines({"dog", "chat", "собака", "perro", "cão", "Hund", "cane"}));
    // Proves that the folder is accepted before it is spoilt, so the later refusal can only come
    // from the change.
    ASSERT_EQ(Tool({w.authoring, w.output}).exitCode, 0);
    // Without this, the pack of the good build would still be there and the check that none exists
    // would fail.
    std::filesystem::remove_all(w.output);
    c.spoil(w);
    const ToolRun run = Tool({w.authoring, w.output});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const auto& part : c.said) EXPECT_TRUE(run.Says(part)) << part << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(w.Pack(0)));
  }
}

TEST(PackTool, MoreThanTwentyWordsForALanguageAreRefused) {
  // A German line written with the long tag "ge:" is also read by the
  // English board: twenty files then give English twenty-one words.
  Work w;
  std::vector<std::string> words;
  // Gives twenty different words, "wordx" up to "word" with twenty x's. At most 24 letters long,
  // they break neither the rule on repeats nor the limit on length.
  for (int i = 0; i < 20; ++i) words.push_back("word" + std::string(static_cast<size_t>(i + 1), 'x'));
  w.AddLevel(0, words);
  ASSERT_EQ(Tool({w.authoring, w.output}).exitCode, 0);
  std::filesystem::remove_all(w.output);
  // Replaces file 7, so there are still twenty files: the other nineteen give English one word
  // each and this one gives "cow" and "Kuh", 19 + 2 = 21.
  lv::WriteFile(w.Level(0) + "/text/7.txt",
                lv::Text(fixture::ScrambledWordFile({"e:cow", "f:vache", "r:корова", "s:vaca", "p:vaca", "ge:Kuh",
                                                     "i:mucca"})));
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Says("Level_0")) << run.output;
  EXPECT_TRUE(run.Says("more than 20 English (e:) words")) << run.output;
}

TEST(PackTool, TheLongestWordThatFitsIsPacked) {
  Work w;
  // 38 letters is the upper edge of what is accepted; the Italian word of 39 code units in an
  // earlier test is refused.
  w.AddLevel(0, {std::string(38, 'a'), "xy"});
  const ToolRun run = Tool({w.authoring, w.output});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
