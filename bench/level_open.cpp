// Opening a level headless through the real loading path (the tap on the
// level choice, the bundle, its pictures and word files, the board), beside
// plain libjpeg-turbo decoding the same pictures at full size on one thread,
// measured in the same run: the counter vs_libjpeg is open time / baseline.
//
//   OpenLevel/twenty_512     twenty photo-like 512 x 512 pictures
//   OpenLevel/sample_level_1 the sample pack's first level
//
// The tap comes in the frame after the listing, while the level choice's
// load made ahead still runs. The counter held_MB is what the level's decoded
// pixels take in memory once the board is open.
//
//   TapWhenLoaded/...  the tap once the load made ahead is in: the board's
//                      frame alone, the counter vs_tap_at_once against the
//                      tap above measured in the same run
//   Leave/...          leaving the level choice right after the listing,
//                      while that load runs: how long the window stalls

#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE.
#include <jpeglib.h>

#include "levels/ContentPack.h"
#include "levels/LevelBuild.h"
#include "levels/LevelProtoComponent.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "screendata/Screens.h"
#include "tests/support/made_files.h"
#include "texts/Translation.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

// A picture with the detail of a photo: smooth shapes and fine noise.
Bytes PhotoJpeg(int side, int seed) {
  unsigned noise = static_cast<unsigned>(seed) * 2654435761u + 1;
  return made::Jpeg(
      side, side,
      [&](int y, unsigned char* row) {
        for (int x = 0; x < side; ++x) {
          noise = noise * 1103515245u + 12345u;
          const int n = static_cast<int>((noise >> 16) & 31);
          const int d = ((x - side / 2) * (x - side / 2) + (y - side / 3) * (y - side / 3)) / (side / 4 + 1);
          row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>((x + seed * 13 + n) & 255);
          row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>((y + d + n) & 255);
          row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>((d * 3 + seed * 31) & 255);
        }
      },
      {85, false});
}

bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
  return made::Zip(path, entries);
}

// Plain libjpeg-turbo: one picture to RGB at full size, a row at a time.
void PlainDecode(const Bytes& jpeg, std::vector<unsigned char>& pixels) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
  pixels.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW p = pixels.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

// The pictures of level index 0 in a bundle file.
std::vector<Bytes> PicturesOf(const std::string& bundle) {
  std::vector<Bytes> out;
  int err = 0;
  zip_t* z = zip_open(bundle.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (int n : ContentPack::kProbeOrder) {
    const std::string path = ContentPack::ImagePath(0, n);
    zip_stat_t st;
    if (zip_stat(z, path.c_str(), 0, &st) != 0) continue;
    zip_file_t* f = zip_fopen(z, path.c_str(), 0);
    Bytes b(static_cast<size_t>(st.size));
    if (f && zip_fread(f, b.data(), st.size) == static_cast<zip_int64_t>(st.size)) out.push_back(std::move(b));
    if (f) zip_fclose(f);
  }
  zip_discard(z);
  return out;
}

// The twenty-picture pack, made once.
std::string TwentyPack() {
  static const std::string file = [] {
    const std::string path = platform::MakeTempFolder("picwords-bench-") + "/level_0";
    std::vector<std::pair<std::string, Bytes>> entries;
    for (int n = 1; n <= 20; ++n) {
      entries.push_back({ContentPack::ImagePath(0, n), PhotoJpeg(512, n)});
      const std::string words = "e:word" + std::to_string(n) + "\n";
      entries.push_back({ContentPack::TextPath(0, n), Bytes(words.begin(), words.end())});
    }
    if (!WriteZip(path, entries)) std::abort();
    return path;
  }();
  return file;
}

std::string SamplePack() { return std::string(PICWORDS_SAMPLE_DATA) + "/ContentBundles/level_0"; }

// A level choice listed in a fresh headless session, with `pack` as the
// bundle of pack 0; its first entry is the level the player can open.
struct ListedLevelChoice {
  platform::Headless h;
  platform::Object* first = nullptr;
  explicit ListedLevelChoice(const std::string& pack) {
    Translation::languageindex = 0;
    screens::RegisterAll(h.engine());
    const std::string bundle = ContentPack::BundleFile(h.dataFolder(), 0);
    std::filesystem::create_directories(std::filesystem::path(bundle).parent_path());
    std::filesystem::copy_file(pack, bundle, std::filesystem::copy_options::overwrite_existing);
    h.Open(screens::kLevelChoice);
    h.Frame();
    auto* build = h.FindAny("LevelChoice")->Own<LevelBuild>();
    for (const platform::ObjectHandle& entry : build->levelsList)
      if (platform::Object* e = entry.Get(); e && e->FindComponent<LevelProtoComponent>()->levelText->text == "level 1")
        first = e;
  }
  // Taps the first entry; the seconds until the board is built.
  double Tap() {
    const auto start = Clock::now();
    h.Tap(first);
    if (h.engine().activeScreen() != screens::kBoard) h.Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  bool OnBoardWith(size_t pictures) {
    return h.engine().activeScreen() == screens::kBoard && Translation::sprite_asset.size() == pictures;
  }
  // Waits until the load made ahead has handed its news to the main thread.
  void WaitForLoadAhead() {
    while (!h.engine().handOverPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
};

void ClearSharedContent() {
  Translation::sprite_asset.clear();
  Translation::text_asset.clear();
}

void OpenLevel(benchmark::State& state, const std::string& pack) {
  const std::vector<Bytes> pictures = PicturesOf(pack);
  if (pictures.empty()) {
    state.SkipWithError("no pictures in the pack");
    return;
  }
  double openSeconds = 0, plainSeconds = 0, heldBytes = 0;
  std::vector<unsigned char> scratch;
  for (auto _ : state) {
    ListedLevelChoice choice(pack);
    // The tap's frame takes the content; the next ends with the board built.
    const double open = choice.Tap();
    if (!choice.OnBoardWith(pictures.size())) {
      state.SkipWithError("the board did not open with the level's pictures");
      break;
    }
    const auto plainStart = Clock::now();
    for (const Bytes& p : pictures) PlainDecode(p, scratch);
    const double plain = std::chrono::duration<double>(Clock::now() - plainStart).count();

    state.SetIterationTime(open);
    openSeconds += open;
    plainSeconds += plain;
    heldBytes = 0;
    for (const auto& p : Translation::sprite_asset) heldBytes += static_cast<double>(p->rgba.size());
    ClearSharedContent();
  }
  state.counters["plain_libjpeg_ms"] = benchmark::Counter(plainSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["vs_libjpeg"] = plainSeconds > 0 ? openSeconds / plainSeconds : 0;
  state.counters["held_MB"] = heldBytes / (1024.0 * 1024.0);
}

void TapWhenLoaded(benchmark::State& state, const std::string& pack) {
  const size_t pictures = PicturesOf(pack).size();
  double loadedSeconds = 0, atOnceSeconds = 0;
  for (auto _ : state) {
    ListedLevelChoice atOnce(pack);
    const double baseline = atOnce.Tap();
    ClearSharedContent();
    ListedLevelChoice choice(pack);
    choice.WaitForLoadAhead();
    const double open = choice.Tap();
    if (!choice.OnBoardWith(pictures)) {
      state.SkipWithError("the board did not open with the level's pictures");
      break;
    }
    state.SetIterationTime(open);
    loadedSeconds += open;
    atOnceSeconds += baseline;
    ClearSharedContent();
  }
  state.counters["vs_tap_at_once"] = atOnceSeconds > 0 ? loadedSeconds / atOnceSeconds : 0;
}

void Leave(benchmark::State& state, const std::string& pack) {
  for (auto _ : state) {
    ListedLevelChoice choice(pack);
    const auto start = Clock::now();
    choice.h.Open(screens::kMenu);
    choice.h.Frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!Translation::sprite_asset.empty()) {
      state.SkipWithError("leaving changed the shared content");
      break;
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(OpenLevel, twenty_512, TwentyPack())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(OpenLevel, sample_level_1, SamplePack())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TapWhenLoaded, twenty_512, TwentyPack())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TapWhenLoaded, sample_level_1, SamplePack())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(Leave, twenty_512, TwentyPack())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
