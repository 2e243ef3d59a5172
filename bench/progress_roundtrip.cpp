// The save file's costs, each beside a baseline measured in the same run:
//  - the record serialized and parsed back (what the game pays on every load
//    and save besides the disk), beside .NET's own binary formatter making
//    the same round trip of the same record (mono, when it is installed);
//  - one whole save (serialize, write, sync, rename, folder sync), taken in
//    turns with the bare floor of a durable write of the same bytes (open,
//    write, fsync, close, rename, fsync of the folder), so that both see the
//    same disk at the same moments.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "progress/SaveFile.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "tests/progress/process.h"

namespace {

using Clock = std::chrono::steady_clock;

// A player some way into the game, with lists in several languages.
SaveValue Played() {
  SaveValue s;
  s.lanindex = 2;
  s.coins = 1234;
  s.sound = false;
  s.rate = true;
  s.progress_ended_levels = {1, 0, 3, 0, 12, 0, 7};
  for (std::size_t l = 0; l < 7; l += 2) {
    s.indexSolvedWords[l] = {4, 0, 11, 7, 15, 2, 9, 13};
    s.smallhint[l] = {5, 5, 9, 3};
    s.bighint[l] = {5, 3};
    s.dopsmall[l] = {0, 0, 0, 0, -1, -1, 0, -1, 0, 2, 0, -1, 0, 0, -1, 0, 0, 0, 0, -1};
  }
  return s;
}

// Played in every language, every list holding entries.
SaveValue EveryListFilled() {
  SaveValue s = Played();
  for (std::size_t l = 0; l < 7; ++l) {
    s.indexSolvedWords[l] = {4, 0, 11, 7, 15, 2, 9, 13, static_cast<int>(l)};
    s.smallhint[l] = {5, 5, 9, 3};
    s.bighint[l] = {5, 3};
    s.dopsmall[l] = {0, 0, 0, 0, -1, -1, 0, -1, 0, 2, 0, -1, 0, 0, -1, 0, 0, 0, 0, -1};
  }
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}
template <typename F>
double Nanoseconds(F&& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_SerializeAndParse(benchmark::State& state) {
  const SaveValue record = Played();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = savefile::Encode(SavesValuesData(record));
    auto decoded = savefile::Decode(encoded);
    if (decoded.status != savefile::Decoded::Status::Ok) state.SkipWithError("did not read back");
    bytes = encoded.size();
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeAndParse);

void BM_Serialize(benchmark::State& state) {
  const SaveValue record = Played();
  for (auto _ : state) {
    auto encoded = savefile::Encode(SavesValuesData(record));
    benchmark::DoNotOptimize(encoded);
  }
}
BENCHMARK(BM_Serialize);

void BM_Parse(benchmark::State& state) {
  const auto encoded = savefile::Encode(SavesValuesData(Played()));
  for (auto _ : state) {
    auto decoded = savefile::Decode(encoded);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_Parse);

// A persistent folder of its own, on the disk the temporary folder is on.
class Folder {
 public:
  Folder() {
    path_ = platform::MakeTempFolder("picwords-bench-");
    context_.services().setApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", path_));
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  platform::FreshServices context_;  // the store starts afresh under it
  std::string path_;
};

// One durable save, one WriteAtomic of the same bytes and the bare floor,
// in turns (the order rotating), so that every kind sees the disk in the
// same state; the ratios are of medians.
void BM_SaveBesideFloor(benchmark::State& state) {
  Folder folder;
  const SaveValue record = Played();
  const auto bytes = savefile::Encode(SavesValuesData(record));
  const std::string file = folder.path() + "/save.plomex";
  const std::string floorFile = folder.path() + "/floor.plomex";
  const std::string floorTemp = folder.path() + "/floor.plomex.tmp";
  auto floor = [&] {
    int fd = ::open(floorTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(floorTemp.c_str(), floorFile.c_str()) == 0;
    int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!ok) state.SkipWithError("floor write failed");
  };
  auto save = [&] { SavesXMLLogic::SavesValues(record); };
  auto atomic = [&] {
    if (!platform::Files::WriteAtomic(file, bytes)) state.SkipWithError("write failed");
  };
  std::vector<double> saves, atomics, floors;
  int turn = 0;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      switch ((turn + k) % 3) {
        case 0:
          saves.push_back(Nanoseconds(save));
          break;
        case 1:
          atomics.push_back(Nanoseconds(atomic));
          break;
        default:
          floors.push_back(Nanoseconds(floor));
      }
    }
    ++turn;
  }
  double f50 = Median(floors), f90 = Quantile(floors, 0.9);
  state.counters["save_us"] = Median(saves) / 1e3;
  state.counters["atomic_us"] = Median(atomics) / 1e3;
  state.counters["floor_us"] = f50 / 1e3;
  state.counters["save_x_floor"] = f50 > 0 ? Median(saves) / f50 : 0;
  state.counters["atomic_x_floor"] = f50 > 0 ? Median(atomics) / f50 : 0;
  state.counters["save_x_floor_p90"] = f90 > 0 ? Quantile(saves, 0.9) / f90 : 0;
}
BENCHMARK(BM_SaveBesideFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

// The codec's round trip of a record with every list filled, beside .NET's
// binary formatter doing the same with the same record (read by .NET from
// the file our writer made). Skipped without mcs and mono.
void BM_CodecBesideDotNet(benchmark::State& state) {
  const std::string mcs = progress_test::OnPath("mcs"), mono = progress_test::OnPath("mono");
  if (mcs.empty() || mono.empty()) {
    state.SkipWithError("mcs and mono are needed for the .NET side (Debian mono-mcs, mono-runtime)");
    return;
  }
  Folder folder;
  const SavesValuesData record(EveryListFilled());
  const auto bytes = savefile::Encode(record);
  const std::string file = folder.path() + "/full.plomex";
  const std::string exe = folder.path() + "/dotnet_roundtrip.exe";
  if (!platform::Files::WriteAtomic(file, bytes) ||
      progress_test::Run({mcs, "-optimize+", "-out:" + exe, PICWORDS_SOURCE_DIR "/bench/dotnet_roundtrip.cs"})
              .exitCode != 0) {
    state.SkipWithError("could not build the .NET side");
    return;
  }
  constexpr int kRounds = 4000;
  for (auto _ : state) {
    std::vector<double> ours;
    ours.reserve(kRounds);
    for (int i = 0; i < kRounds + kRounds / 4; ++i) {
      double ns = Nanoseconds([&] {
        auto decoded = savefile::Decode(savefile::Encode(record));
        benchmark::DoNotOptimize(decoded);
      });
      if (i >= kRounds / 4) ours.push_back(ns);
    }
    auto peer = progress_test::Run({mono, exe, file, std::to_string(kRounds)});
    if (peer.exitCode != 0) {
      state.SkipWithError(".NET side failed");
      return;
    }
    double dotnet = std::strtod(peer.out.c_str(), nullptr);
    double mine = Median(ours);
    state.counters["ours_us"] = mine / 1e3;
    state.counters["dotnet_us"] = dotnet / 1e3;
    state.counters["dotnet_x_ours"] = mine > 0 ? dotnet / mine : 0;
  }
}
BENCHMARK(BM_CodecBesideDotNet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
