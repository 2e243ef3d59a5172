// The save file's costs: the record serialized and parsed back (the part the
// game pays on every load and save besides the disk), and one whole save
// (serialize, write, sync, rename) beside a bare write-sync-rename of the
// same bytes, which shows what the sync itself costs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "progress/SaveFile.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"

namespace {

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
    platform::SetApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", path_));
    SavesXMLLogic::ResetPath();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    SavesXMLLogic::ResetPath();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_SaveRecord(benchmark::State& state) {
  Folder folder;
  const SaveValue record = Played();
  for (auto _ : state) SavesXMLLogic::SavesValues(record);
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWriteOnly(benchmark::State& state) {
  Folder folder;
  const auto bytes = savefile::Encode(SavesValuesData(Played()));
  const std::string file = folder.path() + "/save.plomex";
  for (auto _ : state)
    if (!platform::Files::WriteAtomic(file, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWriteOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Open, write, fsync, close, rename: no serializing and no folder sync.
void BM_BareWriteSyncRename(benchmark::State& state) {
  Folder folder;
  const auto bytes = savefile::Encode(SavesValuesData(Played()));
  const std::string file = folder.path() + "/save.plomex";
  const std::string temp = folder.path() + "/save.plomex.tmp";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BareWriteSyncRename)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
