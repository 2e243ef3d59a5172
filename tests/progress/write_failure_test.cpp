// Writes that fail and succeed in turn: while the disk refuses, the record
// last written lives in memory and every load returns it; the failure is
// logged once with its reason; the first write that gets through stores the
// whole record, and from then on the file is the truth again.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "progress/SaveFile.h"
#include "progress_support.h"

using progress_test::ErrorLines;
using progress_test::SaveFolder;

namespace {
namespace fs = std::filesystem;

enum class Disk { Refuses, Takes, ReplacedBehindTheGame };

struct Step {
  Disk disk;
  int coinsWritten;     // the record's balance written in this step
  int notFoundLines;    // error lines so far
  int reasonLines;      // reason lines so far
  int coinsLoaded;      // what a fresh record loads afterwards
  int coinsOnDisk;      // what the file holds afterwards (-1: no file)
};

int Debug(const std::string& text) {
  int n = 0;
  for (const auto& line : platform::Log::Lines())
    if (line.level == platform::LogLevel::Debug && line.text == text) ++n;
  return n;
}

int CoinsOnDisk(const std::string& file) {
  auto bytes = platform::Files::ReadAllBytes(file);
  if (!bytes) return -1;
  auto d = savefile::Decode(*bytes);
  return d.status == savefile::Decoded::Status::Ok ? d.data->coins : -1;
}

TEST(WriteFailure, TheRecordInMemoryBridgesFailuresAndTheFirstGoodWriteStoresIt) {
  SaveFolder folder;
  const std::string blocker = folder.file();
  const std::string reason = "save.plomex: cannot be written: Is a directory";
  const Step steps[] = {
      {Disk::Refuses, 300, 1, 1, 300, -1},  // the first failure: logged with its reason
      {Disk::Refuses, 310, 1, 1, 310, -1},  // the same failure again: not logged again
      {Disk::Takes, 320, 1, 1, 320, 320},   // through: the whole record on disk
      {Disk::ReplacedBehindTheGame, 0, 1, 1, 999, 999},  // loads read the file again
      {Disk::Refuses, 330, 2, 2, 330, -1},  // a new failure after a success: logged again
  };
  SaveValue record = progress_test::PlayedRecord();
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    std::error_code ec;
    fs::remove_all(blocker, ec);
    if (step.disk == Disk::Refuses) fs::create_directories(blocker + "/in-the-way");
    if (step.disk == Disk::ReplacedBehindTheGame) {
      SaveValue other;
      other.coins = 999;
      progress_test::WriteBytes(folder.file(), savefile::Encode(SavesValuesData(other)));
    } else {
      record.coins = step.coinsWritten;
      record.ValueSave();
    }
    EXPECT_EQ(ErrorLines(SavesXMLLogic::kNotFound), step.notFoundLines);
    EXPECT_EQ(Debug(reason), step.reasonLines);
    SaveValue loaded;
    loaded.LoadSave();
    EXPECT_EQ(loaded.coins, step.coinsLoaded);
    if (step.coinsLoaded == record.coins) {
      EXPECT_EQ(SavesValuesData(loaded), SavesValuesData(record));
    }
    EXPECT_EQ(CoinsOnDisk(folder.file()), step.coinsOnDisk);
  }
  EXPECT_EQ(progress_test::AllErrorLines(), 2);
}

}  // namespace
