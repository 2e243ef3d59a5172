// Where the save file stands decides how it can be written: a writable file
// in a read-only folder is written in place, a symbolic link is written
// through (and stays a link), and a file keeps its mode. Each case writes
// from a child process, as nobody where permissions must apply (the tests
// run as root, who may write anywhere).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "process.h"
#include "progress/SaveFile.h"
#include "progress_support.h"

using progress_test::ReadBytes;
using progress_test::SaveFolder;
using progress_test::WriteBytes;

namespace {
namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

struct Place {
  const char* name;
  // Lays out the folders under `root` (persistent folder `root`/persistent).
  void (*setup)(const std::string& root);
  bool asNobody;
  bool written;       // the new record reaches the disk
  bool sameFile;      // the file keeps its inode (written in place)
  const char* real;   // where the record lives, relative to root
  mode_t mode;        // the mode the file must have afterwards (0: not checked)
  bool link;          // persistent/save.plomex stays a symbolic link
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

std::string Persistent(const std::string& root) { return root + "/persistent"; }
std::string Save(const std::string& root) { return Persistent(root) + "/save.plomex"; }

void OldRecordAt(const std::string& path, uid_t owner, mode_t mode) {
  WriteBytes(path, savefile::Encode(SavesValuesData(SaveValue())));
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}
void ReadOnly(const std::string& folder) { ASSERT_EQ(::chmod(folder.c_str(), 0555), 0); }

void WritableFileInReadOnlyFolder(const std::string& root) {
  OldRecordAt(Save(root), kNobody, 0640);
  ReadOnly(Persistent(root));
}
void DamagedWritableFileInReadOnlyFolder(const std::string& root) {
  WriteBytes(Save(root), {'t', 'o', 'r', 'n'});
  ASSERT_EQ(::chown(Save(root).c_str(), kNobody, kNobody), 0);
  ReadOnly(Persistent(root));
}
void ForeignFileInReadOnlyFolder(const std::string& root) {
  OldRecordAt(Save(root), 0, 0644);
  ReadOnly(Persistent(root));
}
void NoFileInReadOnlyFolder(const std::string& root) { ReadOnly(Persistent(root)); }
void LinkIntoAWritableFolder(const std::string& root) {
  fs::create_directories(root + "/elsewhere");
  ASSERT_EQ(::chown((root + "/elsewhere").c_str(), kNobody, kNobody), 0);
  OldRecordAt(root + "/elsewhere/real.plomex", kNobody, 0600);
  fs::create_symlink("../elsewhere/real.plomex", Save(root));
  ReadOnly(Persistent(root));
}
void LinkToAMissingFile(const std::string& root) {
  fs::create_directories(root + "/elsewhere");
  fs::create_symlink(root + "/elsewhere/real.plomex", Save(root));
}
void FileWithItsOwnMode(const std::string& root) { OldRecordAt(Save(root), 0, 0600); }

class SavePlace : public ::testing::TestWithParam<Place> {};

TEST_P(SavePlace, TheRecordGoesWhereTheFileIs) {
  const Place& place = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "lays out files of other owners: run as root, as CI does";
  SaveFolder folder;
  ASSERT_EQ(::chmod(folder.root().c_str(), 0755), 0);
  place.setup(folder.root());
  const std::string real = folder.root() + "/" + place.real;
  const auto before = ReadBytes(real);
  struct stat was {};
  ::stat(real.c_str(), &was);
  SaveValue record = progress_test::PlayedRecord();

  // In the child: one write, then a load that sees what was written (from
  // the disk, or from memory when the disk refused). Exit code 0 when the
  // log holds one line for a refused write and none otherwise.
  const bool nobody = place.asNobody;
  const bool written = place.written;
  int code = progress_test::InChild([&] {
    if (nobody && !progress_test::BecomeNobody()) return 90;
    platform::Log::Clear();
    record.ValueSave();
    if (progress_test::AllErrorLines() != (written ? 0 : 1)) return 1;
    SaveValue loaded;
    loaded.LoadSave();
    if (SavesValuesData(loaded) != SavesValuesData(record)) return 2;
    return 0;
  });
  EXPECT_EQ(code, 0);

  if (place.written) {
    auto now = savefile::Decode(ReadBytes(real));
    ASSERT_EQ(now.status, savefile::Decoded::Status::Ok) << now.problem;
    EXPECT_EQ(*now.data, SavesValuesData(record));
  } else {
    EXPECT_EQ(ReadBytes(real), before);
  }
  struct stat is {};
  ASSERT_EQ(::stat(real.c_str(), &is), place.written || !before.empty() ? 0 : -1);
  if (place.sameFile) {
    EXPECT_EQ(is.st_ino, was.st_ino);
  }
  if (place.mode) {
    EXPECT_EQ(is.st_mode & 07777, place.mode);
  }
  struct stat entry {};
  ::lstat(folder.file().c_str(), &entry);
  EXPECT_EQ(S_ISLNK(entry.st_mode), place.link);
  // Nothing else is left in the save's folder.
  for (auto& e : fs::directory_iterator(folder.persistent())) EXPECT_EQ(e.path().filename(), "save.plomex");
}

INSTANTIATE_TEST_SUITE_P(
    Places, SavePlace,
    ::testing::Values(
        Place{"WritableFileInReadOnlyFolder", WritableFileInReadOnlyFolder, true, true, true, "persistent/save.plomex",
              0640, false},
        Place{"DamagedWritableFileInReadOnlyFolder", DamagedWritableFileInReadOnlyFolder, true, true, true,
              "persistent/save.plomex", 0, false},
        Place{"ForeignFileInReadOnlyFolder", ForeignFileInReadOnlyFolder, true, false, true, "persistent/save.plomex",
              0644, false},
        Place{"NoFileInReadOnlyFolder", NoFileInReadOnlyFolder, true, false, false, "persistent/save.plomex", 0, false},
        Place{"LinkIntoAWritableFolder", LinkIntoAWritableFolder, true, true, false, "elsewhere/real.plomex", 0600,
              true},
        Place{"LinkToAMissingFile", LinkToAMissingFile, false, true, false, "elsewhere/real.plomex", 0, true},
        Place{"FileWithItsOwnMode", FileWithItsOwnMode, false, true, false, "persistent/save.plomex", 0600, false}),
    [](const ::testing::TestParamInfo<Place>& p) { return std::string(p.param.name); });

}  // namespace
