// The save file survives what can happen to a write: the process killed at
// any moment, a disk that fills up, a folder that cannot be written. In each
// case the file afterwards holds one whole record, the previous one or the
// new one, and the game goes on.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "progress/SaveFile.h"
#include "process.h"
#include "progress_support.h"
#include "support/log_journal.h"
#include "tests/progress/child/record_for.h"

using progress_test::ErrorLines;
using progress_test::InChild;
using progress_test::SaveFolder;

namespace {

// Temporary files the writer left beside the save file.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().filename() != "save.plomex") out.push_back(e.path().filename().string());
  return out;
}

// The step of the whole record in the file, or -1 when it is not one.
int StepInFile(const std::string& file) {
  auto d = savefile::Decode(progress_test::ReadBytes(file));
  if (d.status != savefile::Decoded::Status::Ok) return -1;
  SaveValue s;
  s.lanindex = d.data->lanindex;
  s.coins = d.data->coins;
  s.sound = d.data->sound;
  s.rate = d.data->rate;
  s.progress_ended_levels = d.data->progress_ended_levels;
  s.indexSolvedWords = d.data->indexSolvedWords;
  s.smallhint = d.data->smallhint;
  s.bighint = d.data->bighint;
  s.dopsmall = d.data->dopsmall;
  return IsRecordOfItsStep(s) ? s.coins : -1;
}

TEST(CrashSafety, AKilledWriterLeavesAWholeRecord) {
  SaveFolder folder;
  RecordFor(0).ValueSave();
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> wait(0, 4000);  // microseconds after the first write
  int step = 0, kills = 0, newer = 0;
  const int rounds = 150;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string first = std::to_string(step + 1);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(PROGRESS_WRITER_CHILD, PROGRESS_WRITER_CHILD, folder.persistent().c_str(), first.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // Half the kills land before the child's first write is whole, half
    // some way into its loop of writes.
    if (round % 2 == 1) {
      char c;
      ASSERT_EQ(::read(fds[0], &c, 1), 1) << "the writer child did not start";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;

    int found = StepInFile(folder.file());
    ASSERT_GE(found, 0) << "round " << round << ": the file is not one whole record";
    ASSERT_GE(found, step) << "round " << round << ": an older record came back";
    if (found > step) ++newer;
    step = found;
  }
  EXPECT_GT(kills, rounds / 2);
  EXPECT_GT(newer, rounds / 4) << "the child rarely got a write through; the kills tested little";
  // A killed write can leave its temporary file behind; it never takes the
  // save file's place.
  RecordProperty("leftover_temporary_files", static_cast<int>(Leftovers(folder.persistent()).size()));
}

// A writer killed in an earlier run left its temporary files: the first save
// of this run clears them, whatever process ids they carry.
TEST(CrashSafety, TheFirstSaveClearsTemporaryFilesOfKilledWriters) {
  SaveFolder folder;
  for (const char* left : {".save.plomex.tmp1_0", ".save.plomex.tmp4242_17"})
    progress_test::WriteBytes(folder.persistent() + "/" + left, {'t', 'o', 'r', 'n'});
  progress_test::WriteBytes(folder.persistent() + "/.other.tmp1_0", {'k', 'e', 'e', 'p'});
  SaveValue().ValueSave();
  std::vector<std::string> left = Leftovers(folder.persistent());
  EXPECT_EQ(left, std::vector<std::string>{".other.tmp1_0"});
}

// In the child: a write of a new record must log one error line, return,
// and leave the record in memory as it was; a second write failing for the
// same reason logs nothing more, and a load afterwards finds the record that
// failed to be written, not the old file's. Exit code 0 when all holds.
int WriteFailsGently() {
  fixture::Journal().Clear();
  SaveValue s = progress_test::PlayedRecord();
  s.coins = 4321;
  s.ValueSave();
  if (ErrorLines(SavesXMLLogic::kNotFound) != 1 || progress_test::AllErrorLines() != 1) return 1;
  if (s.coins != 4321) return 2;
  s.ValueSave();
  if (progress_test::AllErrorLines() != 1) return 3;
  SaveValue loaded;
  loaded.LoadSave();
  if (SavesValuesData(loaded) != SavesValuesData(s)) return 4;
  if (progress_test::AllErrorLines() != 1) return 5;
  return 0;
}

TEST(CrashSafety, AFullDiskKeepsTheOldFile) {
  SaveFolder folder;
  SaveValue().ValueSave();
  const auto before = progress_test::ReadBytes(folder.file());
  SavesXMLLogic::Path();
  // A file size limit makes writes fail part way, with EFBIG, as a full disk
  // does with ENOSPC.
  int code = InChild([] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{512, 512};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
    return WriteFailsGently();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(progress_test::ReadBytes(folder.file()), before);
  EXPECT_TRUE(Leftovers(folder.persistent()).empty());
}

TEST(CrashSafety, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  SaveFolder folder;
  SaveValue().ValueSave();
  const auto before = progress_test::ReadBytes(folder.file());
  SavesXMLLogic::Path();
  // Root writes anywhere, so as root the child gives up its identity for
  // nobody's before it writes.
  ASSERT_EQ(::chmod(folder.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.persistent().c_str(), 0555), 0);
  int code = InChild([] {
    if (!progress_test::BecomeNobody()) return 91;
    return WriteFailsGently();
  });
  ::chmod(folder.persistent().c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(progress_test::ReadBytes(folder.file()), before);
  EXPECT_TRUE(Leftovers(folder.persistent()).empty());
}

TEST(CrashSafety, AFolderThatCannotExistLogsOnceAndTheGameGoesOn) {
  SaveFolder folder;
  // The persistent folder's place is taken by a plain file: nothing can be
  // created under it, not even by root.
  std::string blocked = folder.root() + "/file";
  progress_test::WriteBytes(blocked, {1, 2, 3});
  // The store has not been used under the folder's context yet, so it
  // takes its path from these services.
  platform::Services::current().setApp(
      std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", blocked + "/persistent"));
  fixture::Journal().Clear();

  SaveValue s;
  s.PlusCoins(25);
  EXPECT_EQ(s.coins, 225);
  s.MinusCoins(60);
  EXPECT_EQ(s.coins, 165);
  // The first load finds no file and the first write fails: one line each.
  // From then on the record lives in memory, and the same failure is not
  // logged again.
  EXPECT_EQ(ErrorLines(SavesXMLLogic::kNotFound), 2);
  EXPECT_EQ(progress_test::AllErrorLines(), 2);
  SaveValue other;
  other.LoadSave();
  EXPECT_EQ(other.coins, 165);
}

}  // namespace
