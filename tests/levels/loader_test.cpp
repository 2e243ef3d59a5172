// LoadFromFileExample on real bundles: the probe order, the paths by level
// index, the pairing of pictures and word files by position, and the error
// lines that end a search while keeping what it found.

#include <gtest/gtest.h>

#include "levels/LoadFromFileExample.h"
#include "levels_support.h"
#include "support/log_journal.h"

namespace {

using lv::Numbers;

// The journal is shared by all tests in the program, and these tests count its lines exactly, so
// each one starts with it empty.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override { fixture::Journal().Clear(); }
};

// Owns a temporary folder for one test. The tests declare it before the bundle, so the bundle is
// destroyed first and the folder is removed after it. A failed removal is put in ec and ignored
// rather than thrown from the destructor.
struct Folder {
  std::string path = platform::MakeTempFolder("picwords-loader-");
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A real bundle that notes every path it is asked about, in order.
class Recording : public platform::ContentBundle {
 public:
  // Takes ownership of the real bundle, which must not be null: each method passes its call
  // straight on to it.
  explicit Recording(std::unique_ptr<platform::ContentBundle> inner) : inner_(std::move(inner)) {}
  bool Contains(const std::string& p) const override {
    // Noted before the answer is known, so numbers that the bundle lacks are listed as well.
    asked.push_back(p);
    return inner_->Contains(p);
  }
  platform::PictureRef LoadPicture(const std::string& p) override {
    // Pictures and word files share this list, and a path is noted even when loading it then
    // fails.
    loaded.push_back(p);
    return inner_->LoadPicture(p);
  }
  std::optional<platform::TextItem> LoadText(const std::string& p) override {
    loaded.push_back(p);
    return inner_->LoadText(p);
  }
  void Unload() override { inner_->Unload(); }
  // Mutable because Contains is const in the interface but has to note the path.
  mutable std::vector<std::string> asked;
  std::vector<std::string> loaded;

 private:
  std::unique_ptr<platform::ContentBundle> inner_;
};

// A bundle that cannot be opened gives null instead of a wrapper around null, so the tests'
// ASSERT_TRUE catches it before any call.
std::unique_ptr<Recording> Open(const std::string& path) {
  auto b = platform::OpenContentBundle(path);
  return b ? std::make_unique<Recording>(std::move(b)) : nullptr;
}

// Pack numbers are the level index divided by five, rounded down, so 59 gives 11. In the paths the
// level counts from 0 and the word number from 1.
TEST_F(Loader, PackNumbersNamesAndPaths) {
  struct Case {
    int level;
    std::string pack;
  };
  for (const Case& c : {Case{0, "level_0"}, Case{4, "level_0"}, Case{5, "level_1"}, Case{7, "level_1"},
                        Case{9, "level_1"}, Case{10, "level_2"}, Case{12, "level_2"}, Case{59, "level_11"}})
    EXPECT_EQ(ContentPack::PackName(ContentPack::PackNumber(c.level)), c.pack) << c.level;
  EXPECT_EQ(ContentPack::ImagePath(7, 1), "Assets/Resources/level_7/image/1.jpg");
  EXPECT_EQ(ContentPack::TextPath(12, 20), "Assets/Resources/level_12/text/20.txt");
  EXPECT_EQ(ContentPack::BundleFile("/data", 1), "/data/ContentBundles/level_1");
}

// The numbers are compared as text, so 10 to 19 come between 1 and 2, and 20 between 2 and 3. The
// loader asks for all twenty, whatever the bundle holds.
TEST_F(Loader, ProbesTheTwentyNumbersInTextOrderUnderTheLevelIndex) {
  Folder f;
  const std::string file = f.path + "/level_1";
  ASSERT_TRUE(lv::WriteZip(file, lv::LevelEntries(7, {"cat"})));
  auto bundle = Open(file);
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  auto pictures = load.LoadBundles(bundle.get(), 7);
  std::vector<std::string> expected;
  for (int n : {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 3, 4, 5, 6, 7, 8, 9})
    expected.push_back("Assets/Resources/level_7/image/" + std::to_string(n) + ".jpg");
  EXPECT_EQ(bundle->asked, expected);
  // Of the twenty numbers asked about, only the one found is loaded; the missing ones are passed
  // over without an error line.
  EXPECT_EQ(bundle->loaded, std::vector<std::string>{"Assets/Resources/level_7/image/1.jpg"});
  EXPECT_EQ(lv::Names(pictures), Numbers({1}));

  // Emptied so that the twenty paths counted below belong to the word file search alone.
  bundle->asked.clear();
  auto texts = load.LoadBundles_WordText(bundle.get(), 7);
  ASSERT_EQ(bundle->asked.size(), 20u);
  EXPECT_EQ(bundle->asked.front(), "Assets/Resources/level_7/text/1.txt");
  // Number 2 is at place 11, after 1 and the ten numbers 10 to 19.
  EXPECT_EQ(bundle->asked[11], "Assets/Resources/level_7/text/2.txt");
  EXPECT_EQ(lv::Names(texts), Numbers({1}));
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

TEST_F(Loader, FifteenWordsComeInTheOrderOfTheirNumbersAsText) {
  Folder f;
  std::vector<std::string> words;
  for (int i = 1; i <= 15; ++i) words.push_back("word" + std::to_string(i));
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", lv::LevelEntries(3, words)));
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  // Numbers 16 to 20 are absent and leave no gap in the result. Number 10 comes second, which is
  // why texts[1] below must hold "word10".
  const auto order = Numbers({1, 10, 11, 12, 13, 14, 15, 2, 3, 4, 5, 6, 7, 8, 9});
  auto pictures = load.LoadBundles(bundle.get(), 3);
  auto texts = load.LoadBundles_WordText(bundle.get(), 3);
  EXPECT_EQ(lv::Names(pictures), order);
  EXPECT_EQ(lv::Names(texts), order);
  // Each picture is the one stored under its number (red = number * 10).
  for (size_t i = 0; i < pictures.size(); ++i)
    EXPECT_NEAR(pictures[i]->rgba[0], std::stoi(order[i]) * 10, 8) << order[i];
  // And each word file its own word.
  EXPECT_EQ(WordFiles::WordsOfItem(texts[1].text, u"e:", u"en:"), std::vector<std::u16string>{u"word10"});
  // Another level of the same pack holds nothing for this level's paths.
  EXPECT_TRUE(load.LoadBundles(bundle.get(), 4).empty());
  EXPECT_TRUE(load.LoadBundles_WordText(bundle.get(), 4).empty());
  EXPECT_TRUE(fixture::Journal().Lines().empty());
}

TEST_F(Loader, AMissingWordFileShiftsThePairingFromItsPlaceOn) {
  Folder f;
  std::vector<std::string> words;
  for (int i = 1; i <= 20; ++i) words.push_back("w" + std::to_string(i));
  auto entries = lv::LevelEntries(2, words);
  // Takes out the word file of number 3 but keeps its picture, leaving 20 pictures and 19 word
  // files.
  std::erase_if(entries, [](const auto& e) { return e.first == ContentPack::TextPath(2, 3); });
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", entries));
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  auto pictures = load.LoadBundles(bundle.get(), 2);
  auto texts = load.LoadBundles_WordText(bundle.get(), 2);
  ASSERT_EQ(pictures.size(), 20u);
  ASSERT_EQ(texts.size(), 19u);
  // Position by position: up to picture 20 all pairs match; from there the
  // word files run one ahead of the pictures.
  std::vector<std::string> pairs;
  // Both lists are packed without gaps, so place 13 holds picture 3 beside word file 4. At place
  // 19 the word files have run out, and picture 9 is paired with "-".
  for (size_t i = 0; i < pictures.size(); ++i)
    pairs.push_back(pictures[i]->name + "=" + (i < texts.size() ? texts[i].name : "-"));
  EXPECT_EQ(pairs, (std::vector<std::string>{"1=1",   "10=10", "11=11", "12=12", "13=13", "14=14", "15=15",
                                             "16=16", "17=17", "18=18", "19=19", "2=2",   "20=20", "3=4",
                                             "4=5",   "5=6",   "6=7",   "7=8",   "8=9",   "9=-"}));
}

TEST_F(Loader, ABrokenPictureEndsTheSearchAndKeepsWhatWasFound) {
  Folder f;
  std::vector<std::string> words;
  for (int i = 1; i <= 12; ++i) words.push_back("w" + std::to_string(i));
  auto entries = lv::LevelEntries(0, words);
  // The entry stays under its name with bytes that are no JPEG, so the bundle says it contains the
  // picture and only loading it fails.
  for (auto& e : entries)
    if (e.first == ContentPack::ImagePath(0, 11)) e.second = lv::Text("not a picture");
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", entries));
  auto bundle = Open(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  auto pictures = load.LoadBundles(bundle.get(), 0);
  // In text order 11 is looked for third, after 1 and 10. Pictures 12 and 2 to 9 are sound but are
  // never reached.
  EXPECT_EQ(lv::Names(pictures), Numbers({1, 10}));
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 1);
  // Nothing after the failing number was looked for.
  EXPECT_EQ(bundle->asked.back(), ContentPack::ImagePath(0, 11));
  // The word files are not affected.
  auto texts = load.LoadBundles_WordText(bundle.get(), 0);
  EXPECT_EQ(texts.size(), 12u);
  EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 0);
}

TEST_F(Loader, ABrokenWordFileEndsItsSearchWithItsOwnLine) {
  Folder f;
  auto entries = lv::LevelEntries(1, {"a", "b", "c", "d"});
  // Stored, then one byte of word file 3 changed: its checksum fails on reading.
  ASSERT_TRUE(lv::WriteZip(f.path + "/level_0", entries, true));
  lv::Bytes bytes = lv::ReadFile(f.path + "/level_0");
  // LevelEntries writes a picture and then a word file for each word, so word file n is at index
  // 2n - 1, here 5. The next line confirms it.
  const lv::Bytes third(entries[5].second.begin(), entries[5].second.end());
  ASSERT_EQ(entries[5].first, ContentPack::TextPath(1, 3));
  // Finding the text inside the archive works only because the entries were stored uncompressed.
  auto at = std::search(bytes.begin(), bytes.end(), third.begin(), third.end());
  ASSERT_NE(at, bytes.end());
  *(at + 2) ^= 0x01;
  lv::WriteFile(f.path + "/level_0", bytes);
  auto bundle = platform::OpenContentBundle(f.path + "/level_0");
  ASSERT_TRUE(bundle);
  LoadFromFileExample load;
  // The search stops at file 3, so file 4 is missing from the result although it is intact.
  EXPECT_EQ(lv::Names(load.LoadBundles_WordText(bundle.get(), 1)), Numbers({1, 2}));
  EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 1);
  // The pictures are searched for separately, so the damaged word file costs none of them.
  EXPECT_EQ(lv::Names(load.LoadBundles(bundle.get(), 1)), Numbers({1, 2, 3, 4}));
  EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 0);
}

// A null bundle is a permitted argument: each call returns an empty list and logs one error line,
// and the lines stand in the order of the calls.
TEST_F(Loader, NoBundleGivesNothingAndBothLines) {
  LoadFromFileExample load;
  EXPECT_TRUE(load.LoadBundles(nullptr, 3).empty());
  EXPECT_TRUE(load.LoadBundles_WordText(nullptr, 3).empty());
  ASSERT_EQ(fixture::Journal().Lines().size(), 2u);
  EXPECT_EQ(fixture::Journal().Lines()[0].text, "Sprite find a problem");
  EXPECT_EQ(fixture::Journal().Lines()[0].level, platform::LogLevel::Error);
  EXPECT_EQ(fixture::Journal().Lines()[1].text, "Text find a problem");
}

}  // namespace
