// Content bundles read from real zip files: asset lookup by path, JPEG
// pictures decoded to RGBA, word files as UTF-8 text, unloading that keeps
// what was loaded, and damaged input that fails to load instead of crashing.

#include <gtest/gtest.h>

#include <cstdint>

#include "levels_support.h"
#include "platform/bundles.h"

namespace {

struct Folder {
  std::string path = platform::MakeTempFolder("picwords-bundle-");
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
};

const std::string kPic = "Assets/Resources/level_7/image/1.jpg";
const std::string kTxt = "Assets/Resources/level_7/text/1.txt";

// Offset of the first occurrence of `needle` in `hay`, or npos.
size_t Find(const lv::Bytes& hay, const lv::Bytes& needle, size_t from = 0) {
  if (needle.empty() || hay.size() < needle.size()) return std::string::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i)
    if (std::equal(needle.begin(), needle.end(), hay.begin() + static_cast<long>(i))) return i;
  return std::string::npos;
}

void Put32(lv::Bytes& b, size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

TEST(Bundle, PicturesDecodeToRgbaAndTextsToUtf8) {
  Folder f;
  const std::string word = "e:яблоко\nf:pomme";
  ASSERT_TRUE(lv::WriteZip(f.File("pack"), {{kPic, lv::Jpeg(12, 6, 200, 30, 40)},
                                            {kTxt, lv::Text("\xEF\xBB\xBF" + word)},
                                            {"Assets/Resources/level_7/text/2.txt", lv::Text("caf\xC3")}}));
  auto bundle = platform::OpenContentBundle(f.File("pack"));
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Contains(kPic));
  EXPECT_TRUE(bundle->Contains(kTxt));
  // Paths are exact: no other case, no other level, no folder prefix missing.
  EXPECT_FALSE(bundle->Contains("assets/resources/level_7/image/1.jpg"));
  EXPECT_FALSE(bundle->Contains("Assets/Resources/level_7/image/2.jpg"));
  EXPECT_FALSE(bundle->Contains("level_7/image/1.jpg"));
  EXPECT_FALSE(bundle->Contains(""));

  platform::PictureRef pic = bundle->LoadPicture(kPic);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->name, "1");
  EXPECT_EQ(pic->width, 12);
  EXPECT_EQ(pic->height, 6);
  ASSERT_EQ(pic->rgba.size(), 12u * 6u * 4u);
  for (size_t i = 0; i < pic->rgba.size(); i += 4) {
    EXPECT_NEAR(pic->rgba[i], 200, 6);
    EXPECT_NEAR(pic->rgba[i + 1], 30, 6);
    EXPECT_NEAR(pic->rgba[i + 2], 40, 6);
    EXPECT_EQ(pic->rgba[i + 3], 255);
  }

  auto text = bundle->LoadText(kTxt);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name, "1");
  EXPECT_EQ(text->text, word);  // the byte-order mark is dropped
  // A malformed sequence reads as U+FFFD, so the text is always UTF-8.
  auto broken = bundle->LoadText("Assets/Resources/level_7/text/2.txt");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->text, "caf\xEF\xBF\xBD");

  // A picture is not loaded as text's counterpart and a missing path loads nothing.
  EXPECT_FALSE(bundle->LoadPicture(kTxt));
  EXPECT_FALSE(bundle->LoadPicture("Assets/Resources/level_7/image/9.jpg"));
  EXPECT_FALSE(bundle->LoadText("Assets/Resources/level_7/text/9.txt"));
}

TEST(Bundle, UnloadKeepsLoadedAssetsAndClosesTheFile) {
  Folder f;
  ASSERT_TRUE(lv::WriteZip(f.File("pack"), {{kPic, lv::Jpeg(4, 4, 0, 0, 255)}, {kTxt, lv::Text("x")}}));
  auto bundle = platform::OpenContentBundle(f.File("pack"));
  ASSERT_TRUE(bundle);
  platform::PictureRef pic = bundle->LoadPicture(kPic);
  auto text = bundle->LoadText(kTxt);
  ASSERT_TRUE(pic && text);
  bundle->Unload();
  // The file can go: nothing of the bundle is needed any more.
  std::filesystem::remove(f.File("pack"));
  EXPECT_EQ(pic->width, 4);
  EXPECT_NEAR(pic->rgba[2], 255, 6);
  EXPECT_EQ(text->text, "x");
  EXPECT_FALSE(bundle->Contains(kPic));
  EXPECT_FALSE(bundle->LoadPicture(kPic));
  EXPECT_FALSE(bundle->LoadText(kTxt));
  bundle->Unload();  // twice is harmless
}

TEST(Bundle, FilesThatAreNotZipArchivesOpenAsNothing) {
  Folder f;
  lv::WriteFile(f.File("empty"), {});
  lv::WriteFile(f.File("text"), lv::Text("e:apple\nf:pomme\n"));
  lv::WriteFile(f.File("jpeg"), lv::Jpeg(4, 4, 1, 2, 3));
  // A real archive cut in half: its central directory is gone.
  ASSERT_TRUE(lv::WriteZip(f.File("whole"), {{kPic, lv::Jpeg(16, 16, 9, 9, 9)}, {kTxt, lv::Text("abc")}}));
  lv::Bytes whole = lv::ReadFile(f.File("whole"));
  lv::WriteFile(f.File("half"), lv::Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  std::filesystem::create_directories(f.File("folder"));

  for (const char* name : {"missing", "empty", "text", "jpeg", "half", "folder"})
    EXPECT_FALSE(platform::OpenContentBundle(f.File(name))) << name;
  EXPECT_FALSE(platform::OpenContentBundle(""));
}

TEST(Bundle, DamagedPicturesFailToLoad) {
  Folder f;
  const lv::Bytes good = lv::Jpeg(32, 32, 90, 180, 20);
  // Cut short: the decoder would pad the rest with grey.
  lv::Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // Garbage in the entropy-coded data after the scan header.
  lv::Bytes scrambled = good;
  const size_t sos = Find(good, {0xFF, 0xDA});
  ASSERT_NE(sos, std::string::npos);
  for (size_t i = sos + 14; i + 2 < scrambled.size(); ++i) scrambled[i] = 0xFF;
  // A frame header declaring 60000 x 60000 pixels (14 GB of RGBA).
  lv::Bytes huge = good;
  const size_t sof = Find(good, {0xFF, 0xC0});
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = 0xEA, huge[sof + 6] = 0x60, huge[sof + 7] = 0xEA, huge[sof + 8] = 0x60;
  // Zero height.
  lv::Bytes flat = good;
  flat[sof + 5] = 0, flat[sof + 6] = 0;

  const std::vector<std::pair<std::string, lv::Bytes>> cases = {
      {"empty", {}},
      {"not a jpeg", lv::Text("this is a word file")},
      {"only the start marker", {0xFF, 0xD8}},
      {"truncated", truncated},
      {"scrambled scan", scrambled},
      {"huge", huge},
      {"zero height", flat},
  };
  std::vector<std::pair<std::string, lv::Bytes>> entries;
  for (size_t i = 0; i < cases.size(); ++i)
    entries.push_back({"Assets/Resources/level_0/image/" + std::to_string(i + 1) + ".jpg", cases[i].second});
  entries.push_back({"Assets/Resources/level_0/image/20.jpg", good});
  ASSERT_TRUE(lv::WriteZip(f.File("pack"), entries));
  auto bundle = platform::OpenContentBundle(f.File("pack"));
  ASSERT_TRUE(bundle);
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string path = "Assets/Resources/level_0/image/" + std::to_string(i + 1) + ".jpg";
    EXPECT_TRUE(bundle->Contains(path)) << cases[i].first;
    EXPECT_FALSE(bundle->LoadPicture(path)) << cases[i].first;
  }
  // The bundle goes on working after the failures.
  EXPECT_TRUE(bundle->LoadPicture("Assets/Resources/level_0/image/20.jpg"));
}

TEST(Bundle, PicturesUpToTheSizeBoundLoad) {
  Folder f;
  ASSERT_TRUE(lv::WriteZip(f.File("pack"), {{kPic, lv::Jpeg(4096, 8, 10, 20, 30)},
                                            {"Assets/Resources/level_7/image/2.jpg", lv::Jpeg(4097, 8, 10, 20, 30)}}));
  auto bundle = platform::OpenContentBundle(f.File("pack"));
  ASSERT_TRUE(bundle);
  auto pic = bundle->LoadPicture(kPic);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 4096);
  EXPECT_FALSE(bundle->LoadPicture("Assets/Resources/level_7/image/2.jpg"));
}

TEST(Bundle, DamagedEntriesFailToLoad) {
  Folder f;
  const std::string text = "e:pomegranate\nf:grenade\nr:гранат";
  // Stored uncompressed, so the entry's bytes can be found in the file.
  ASSERT_TRUE(lv::WriteZip(f.File("pack"), {{kTxt, lv::Text(text)}, {kPic, lv::Jpeg(8, 8, 1, 1, 1)}}, true));
  const lv::Bytes whole = lv::ReadFile(f.File("pack"));
  const size_t at = Find(whole, lv::Text(text));
  ASSERT_NE(at, std::string::npos);

  // One byte of the word file changed: its checksum no longer matches.
  lv::Bytes flipped = whole;
  flipped[at + 3] ^= 0x20;
  lv::WriteFile(f.File("flipped"), flipped);
  // Both headers of the word file declare a size of nearly 4 GB.
  lv::Bytes oversized = whole;
  const size_t central = Find(whole, {0x50, 0x4B, 0x01, 0x02});
  ASSERT_NE(central, std::string::npos);
  ASSERT_EQ(Find(whole, {0x50, 0x4B, 0x03, 0x04}), 0u);  // the word file's local header comes first
  Put32(oversized, central + 24, 0xFFFFFFF0u);
  Put32(oversized, 22, 0xFFFFFFF0u);
  lv::WriteFile(f.File("oversized"), oversized);

  for (const char* name : {"flipped", "oversized"}) {
    auto bundle = platform::OpenContentBundle(f.File(name));
    ASSERT_TRUE(bundle) << name;
    EXPECT_TRUE(bundle->Contains(kTxt)) << name;
    EXPECT_FALSE(bundle->LoadText(kTxt)) << name;
    EXPECT_TRUE(bundle->LoadPicture(kPic)) << name;  // the other entry is sound
  }
  // The untouched copy reads.
  auto bundle = platform::OpenContentBundle(f.File("pack"));
  ASSERT_TRUE(bundle);
  ASSERT_TRUE(bundle->LoadText(kTxt));
  EXPECT_EQ(bundle->LoadText(kTxt)->text, text);
}

}  // namespace
