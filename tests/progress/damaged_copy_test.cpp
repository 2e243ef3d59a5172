// A save file that cannot be read as one record is kept beside the save as
// "save.plomex.damaged" before the game's first write replaces it, so that
// the progress in it is not gone for good.

#include <gtest/gtest.h>

#include <filesystem>

#include "craft.h"
#include "progress/SaveFile.h"
#include "progress_support.h"

using progress_test::ReadBytes;
using progress_test::SaveFolder;
using progress_test::WriteBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the save file holds when the game starts.
struct Start {
  const char* name;
  Bytes (*bytes)();
  bool kept;       // a copy of exactly these bytes is kept
  bool loadFirst;  // the game reads the file before it writes
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

Bytes Whole() { return savefile::Encode(SavesValuesData(progress_test::PlayedRecord())); }
Bytes HalfWritten() {
  Bytes b = Whole();
  b.resize(b.size() / 2);
  return b;
}
Bytes NotAStream() { return {'s', 'a', 'v', 'e', 0, 1, 2, 3, 0xFF}; }
Bytes SixLanguages() {
  progress_test::Layout damage;
  damage.levelsCount = 6;
  return progress_test::Craft(SavesValuesData(progress_test::PlayedRecord()), damage);
}
Bytes OtherRecord() {
  progress_test::Layout other;
  other.rootClass = "OtherValuesData";
  return progress_test::Craft(SavesValuesData(progress_test::PlayedRecord()), other);
}
Bytes Empty() { return {}; }

class DamagedSave : public ::testing::TestWithParam<Start> {};

int Lines(const std::string& text) { return platform::Log::Count(text); }

TEST_P(DamagedSave, TheFirstWriteKeepsACopyOfWhatCouldNotBeRead) {
  const Start& start = GetParam();
  SaveFolder folder;
  const std::string copy = folder.file() + ".damaged";
  // An older copy from an earlier damage: replaced, never a second one.
  WriteBytes(copy, {'o', 'l', 'd'});
  const Bytes damaged = start.bytes();
  WriteBytes(folder.file(), damaged);

  SaveValue s;
  if (start.loadFirst) s.LoadSave();
  s.coins = 777;
  s.ValueSave();
  const std::string keptLine = "save.plomex: the damaged save is kept as " + copy;

  EXPECT_EQ(ReadBytes(copy), start.kept ? damaged : Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(Lines(keptLine), start.kept ? 1 : 0);
  auto now = savefile::Decode(ReadBytes(folder.file()));
  ASSERT_EQ(now.status, savefile::Decoded::Status::Ok);
  EXPECT_EQ(now.data->coins, 777);
  std::vector<std::string> beside;
  for (auto& e : std::filesystem::directory_iterator(folder.persistent())) beside.push_back(e.path().filename());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"save.plomex", "save.plomex.damaged"}));

  // Later writes replace the game's own good file: the copy stays as it is.
  s.coins = 778;
  s.ValueSave();
  EXPECT_EQ(ReadBytes(copy), start.kept ? damaged : Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(Lines(keptLine), start.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(Start{"HalfWritten", HalfWritten, true, true}, Start{"NotAStream", NotAStream, true, true},
                      Start{"SixLanguages", SixLanguages, true, true},
                      Start{"HalfWrittenNeverLoaded", HalfWritten, true, false},
                      // Readable, or holding nothing to lose: no copy.
                      Start{"Whole", Whole, false, true}, Start{"WholeNeverLoaded", Whole, false, false},
                      Start{"OtherRecord", OtherRecord, false, true}, Start{"Empty", Empty, false, true}),
    [](const ::testing::TestParamInfo<Start>& p) { return std::string(p.param.name); });

// A file that goes bad while the game runs (after writes of its own) is kept
// too, at the first write after a load found it damaged.
TEST(DamagedSave, AFileDamagedDuringPlayIsKeptAtTheNextWrite) {
  SaveFolder folder;
  SaveValue s = progress_test::PlayedRecord();
  s.ValueSave();
  s.LoadSave();
  const Bytes damaged = HalfWritten();
  WriteBytes(folder.file(), damaged);
  s.LoadSave();
  s.ValueSave();
  EXPECT_EQ(ReadBytes(folder.file() + ".damaged"), damaged);
}

}  // namespace
