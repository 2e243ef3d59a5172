// Hostile content packs: every one ends in bounded time and memory, with
// the loader's line and a line naming the bundle, the entry and the reason;
// what loaded before the refusal stays.

#include <gtest/gtest.h>

#include <sstream>

#include "hostile_bundles.h"
#include "levels/LevelContentLoad.h"

namespace {

using hostile::Bytes;
using Entries = std::vector<std::pair<std::string, Bytes>>;

// Correctness bounds, far above what a sound load takes: a load that runs
// away blows through them. Sanitizers slow decoding and keep freed memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSeconds = 30;
constexpr long kMegabytes = 900;
#else
constexpr double kSeconds = 5;
// Even at three bytes a pixel, twenty unscaled 4096 x 4096 pictures would take 960 MB, so a load
// that kept them all at full size would break this bound.
constexpr long kMegabytes = 300;
#endif

// Both helpers name entries of level index 0, the same index LoadAndReport loads; an entry under
// another level would not be found.
std::string Image(int n) { return ContentPack::ImagePath(0, n); }
std::string TextOf(int n) { return ContentPack::TextPath(0, n); }

// Twenty words whose pictures are all `picture` (or each made by `make`).
Entries Twenty(const std::function<Bytes(int)>& picture, const std::function<Bytes(int)>& text) {
  // An empty function leaves that kind of entry out; otherwise picture n and word file n are added
  // in pairs, n from 1 to 20.
  Entries out;
  for (int n = 1; n <= 20; ++n) {
    if (picture) out.push_back({Image(n), picture(n)});
    if (text) out.push_back({TextOf(n), text(n)});
  }
  return out;
}

Bytes Words(int n) { return lv::Text(fixture::WordFileFor("word" + std::to_string(n))); }

// One bundle and what must come of it. `write` runs in the parent and returns false when the
// bundle could not be made, which ends the test; both counts are matched exactly.
struct Case {
  std::string name;
  std::function<bool(const std::string& file)> write;
  size_t pictures;
  size_t texts;
  // Left empty, this asks for more: the load must then log nothing at all.
  std::vector<std::string> lines;  // each one is found in some log line
  int drawSide = 0;                // 0: the game's own
  int widest = 0;                  // when set: no loaded picture is wider
};

bool Zip(const std::string& file, const Entries& entries) { return lv::WriteZip(file, entries); }

std::vector<Case> Cases() {
  // The costly pictures are made once here, in the parent, and copied into the closures, so making
  // them does not count towards a child's time.
  const Bytes scans = hostile::EndlessScans(2048, 1000);
  const Bytes huge = hostile::FlatJpeg(4096, false);
  const Bytes small = lv::NumberedJpeg(3);
  Bytes padded = small;
  // 15 MB stays under the 16777216 bytes one entry may have, so only the sum can refuse it: four
  // make 60 MB, the fifth makes 75 MB and passes 64 MB.
  padded.resize(15u << 20, 0);  // a sound picture followed by 15 MB of nothing
  Bytes truncated = hostile::FlatJpeg(256, false);
  // Cuts halfway between the last scan's header and the end, so the headers stay whole and the
  // decoder runs out of data in mid-scan.
  truncated.resize((hostile::LastScanAt(truncated) + truncated.size()) / 2);
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const std::string file = "Assets/Resources/level_0/";
  return {
      {"progressive pictures whose last scan repeats 1000 times",
       [=](auto& f) { return Zip(f, Twenty([&](int) { return scans; }, Words)); }, 0, 20,
       {"Sprite find a problem", file + "image/1.jpg: more progressive scans"}},
      {"a progressive 4096 x 4096 picture needs more memory than a decoder may take",
       [=](auto& f) { return Zip(f, {{Image(1), small}, {Image(10), hostile::FlatJpeg(4096, true)}}); }, 1, 0,
       {"Sprite find a problem", file + "image/10.jpg: picture needs more than 32 MB to decode"}},
      {"twenty flat 4096 x 4096 pictures", [=](auto& f) { return Zip(f, Twenty([&](int) { return huge; }, Words)); },
       20, 20, {}, 0, 512},
      {"twenty 4096 x 4096 pictures drawn at full size pass the pixel budget",
       [=](auto& f) { return Zip(f, Twenty([&](int) { return huge; }, Words)); }, 1, 20,
       {"Sprite find a problem", file + "image/10.jpg: the level's pictures pass 24 million pixels"}, 4096},
      {"32 MB word files",
       [=](auto& f) {
         // 32u << 20 is the 33554432 of the expected line. Word file 1 is refused first and ends
         // the loading of texts, so file 2 is not reported.
         return Zip(f, {{Image(1), small},
                        {TextOf(1), hostile::WordFileOf(32u << 20)},
                        {TextOf(2), hostile::WordFileOf(32u << 20)}});
       },
       1, 0, {"Text find a problem", file + "text/1.txt: entry of 33554432 bytes, more than 4096"}},
      {"word files of 4 KB load, one of a byte more does not",
       [=](auto& f) {
         // Entries are taken in the order 1, 10, 11 to 19, 2, so eleven word files are in before
         // number 2, at 4097 bytes, is refused.
         return Zip(f, Twenty(lv::NumberedJpeg, [](int n) { return hostile::WordFileOf(n == 2 ? 4097 : 4096); }));
       },
       20, 11, {"Text find a problem", file + "text/2.txt: entry of 4097 bytes"}},
      {"a zip bomb: 40 MB of nothing as picture 1",
       [=](auto& f) { return Zip(f, {{Image(1), Bytes(40u << 20, 0)}, {TextOf(1), Words(1)}}); }, 0, 1,
       {"Sprite find a problem", file + "image/1.jpg: entry of 41943040 bytes, more than 16777216"}},
      {"pictures padded to 15 MB each pass the bytes budget",
       [=](auto& f) {
         Entries e;
         for (int n : {1, 10, 11, 12, 13}) e.push_back({Image(n), padded});
         return Zip(f, e);
       },
       4, 0,
       {"Sprite find a problem", file + "image/13.jpg: the level's pictures pass 64 MB"}},
      {"a truncated picture",
       [=](auto& f) { return Zip(f, {{Image(1), small}, {Image(2), truncated}, {Image(3), small}}); }, 1, 0,
       {"Sprite find a problem", file + "image/2.jpg: Premature end of JPEG file"}},
      {"pictures whose bytes were changed, stored and deflated",
       [=](auto& f) {
         const Bytes photo = hostile::FlatJpeg(256, false);
         // The order matters: both rounds write to `f`, and the deflated one must come last
         // because it is what stays there for the child to load.
         for (bool store : {true, false}) {
           if (!lv::WriteZip(f, {{Image(1), small}, {Image(2), photo}}, store)) return false;
           Bytes zip = lv::ReadFile(f);
           // Past the stored picture 1, inside picture 2's data.
           const size_t at = store ? zip.size() / 2 : zip.size() * 3 / 4;
           // Flips a single bit and leaves the checksum recorded in the zip as it was, so the two
           // no longer agree.
           zip[at] ^= 0x10;
           lv::WriteFile(f + (store ? ".stored" : ""), zip);
         }
         // The stored one is checked here; the deflated one is the bundle.
         auto stored = platform::OpenContentBundle(f + ".stored");
         // Stored data passes through no decompressor that could stumble over the change, so the
         // checksum alone has to catch it.
         const bool caught =
             stored && stored->LoadPictures({Image(1), Image(2)}, platform::LevelPictureLimits()).reason == "CRC error";
         // The runner removes only the bundle itself, so the extra file has to go here.
         std::filesystem::remove(f + ".stored");
         return caught;
       },
       1, 0, {"Sprite find a problem", file + "image/2.jpg: entry damaged"}},
      {"a picture that is no JPEG", [=](auto& f) { return Zip(f, {{Image(1), png}, {TextOf(1), Words(1)}}); }, 0, 1,
       {"Sprite find a problem", file + "image/1.jpg: Not a JPEG file: starts with 0x89 0x50"}},
      {"encrypted word files",
       [=](auto& f) { return hostile::WriteEncryptedTexts(f, Twenty(lv::NumberedJpeg, Words)); }, 20, 0,
       {"Text find a problem", file + "text/1.txt: No password provided"}},
      {"two entries of one name",
       [=](auto& f) {
         // Q.jpg is as long as 1.jpg, so the rename can overwrite the name in place without
         // shifting any offset in the zip.
         if (!Zip(f, {{Image(1), lv::NumberedJpeg(1)}, {file + "image/Q.jpg", lv::NumberedJpeg(9)}, {TextOf(1), Words(1)}}))
           return false;
         Bytes bytes = lv::ReadFile(f);
         hostile::Rename(bytes, file + "image/Q.jpg", Image(1));
         lv::WriteFile(f, bytes);
         return true;
       },
       0, 0, {"unopened: two entries of one name"}},
      {"a bundle without the level", [=](auto& f) { return Zip(f, lv::LevelEntries(3, {"cat"})); }, 0, 0,
       {"no pictures or word files of level index 0"}},
  };
}

// The child's report: counts, the widest picture, then the log lines.
std::string LoadAndReport(const std::string& file, int drawSide) {
  // The draw side is shared state; set in the child, it ends with that process and does not reach
  // the next case.
  if (drawSide) platform::SetPictureDrawSide(drawSide);
  // The child inherits the parent's log and shared content through the fork, so both are emptied
  // to count this load alone.
  platform::Log::Clear();
  Translation::sprite_asset.clear();
  Translation::text_asset.clear();
  std::string why;
  auto bundle = platform::OpenContentBundle(file, &why);
  // Keeps the three leading numbers even when nothing opened, so the parent parses every report
  // the same way.
  if (!bundle) return "0 0 0\nunopened: " + why + "\n";
  {
    // The load takes over the bundle and is destroyed at the end of this block; the results are
    // then read from Translation.
    LevelContentLoad load(std::shared_ptr<platform::ContentBundle>(std::move(bundle)), 0);
    load.Take();
  }
  int widest = 0;
  for (const auto& p : Translation::sprite_asset) widest = std::max(widest, p->width);
  std::ostringstream out;
  out << Translation::sprite_asset.size() << ' ' << Translation::text_asset.size() << ' ' << widest << '\n';
  for (const auto& line : platform::Log::Lines()) out << line.text << '\n';
  return out.str();
}

// Each case is written by the parent and loaded in a forked child, so a crash shows up as a failed
// exit with its report instead of ending the test run.
TEST(HostileBundle, EveryCaseEndsInBoundedTimeAndMemoryWithItsReason) {
  lv::Session s;  // a clean log and shared state
  const std::string folder = platform::MakeTempFolder("picwords-hostile-");
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Every case reuses this one name, which is why the file is removed at the end of each round.
    const std::string file = folder + "/level_0";
    ASSERT_TRUE(c.write(file));
    const hostile::Outcome o = hostile::RunInChild([&] { return LoadAndReport(file, c.drawSide); });
    ASSERT_TRUE(o.exited) << o.report;
    EXPECT_LT(o.seconds, kSeconds);
    EXPECT_LT(o.extraMegabytes, kMegabytes);
    std::istringstream in(o.report);
    size_t pictures = 0, texts = 0;
    int widest = 0;
    in >> pictures >> texts >> widest;
    // The report is added to the message because the child's log is not visible in the parent.
    EXPECT_EQ(pictures, c.pictures) << o.report;
    EXPECT_EQ(texts, c.texts) << o.report;
    if (c.widest) {
      EXPECT_LE(widest, c.widest);
    }
    for (const std::string& line : c.lines) EXPECT_NE(o.report.find(line), std::string::npos) << line << "\n" << o.report;
    if (c.lines.empty()) {
      // The first newline being the last character means the report is the line of counts and
      // nothing else.
      EXPECT_EQ(o.report.find('\n'), o.report.size() - 1) << o.report;  // no log lines
    }
    std::filesystem::remove(file);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
