// Whole-file reads and writes report failures by their result.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/headless/headless.h"

using platform::Files;

TEST(Files, ReadsGiveNothingForWhatCannotBeRead) {
  std::string dir = platform::MakeTempFolder("picwords-files-");
  EXPECT_FALSE(Files::ReadAllBytes(dir).has_value());  // a folder: the read itself fails
  EXPECT_FALSE(Files::ReadAllText(dir + "/missing.txt").has_value());
  EXPECT_FALSE(Files::ReadAllBytes("/proc/self/mem").has_value());
  std::filesystem::remove_all(dir);
}

TEST(Files, TextDropsAByteOrderMarkAndAtomicWritesReplaceWhole) {
  std::string dir = platform::MakeTempFolder("picwords-files-");
  std::string path = dir + "/a.txt";
  ASSERT_TRUE(Files::WriteAllText(path, "\xEF\xBB\xBFhello"));
  EXPECT_EQ(Files::ReadAllText(path), "hello");
  ASSERT_TRUE(Files::WriteAtomic(path, {'n', 'e', 'w'}));
  EXPECT_EQ(Files::ReadAllText(path), "new");
  // Nothing of the temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(Files::WriteAtomic(dir + "/no/such/folder/b.txt", {'x'}));
  // A temporary file that a killed writer left behind goes with the next write.
  ASSERT_TRUE(Files::WriteAllText(dir + "/.a.txt.tmp999_0", "torn"));
  ASSERT_TRUE(Files::WriteAtomic(path, {'a', 'g', 'a', 'i', 'n'}));
  EXPECT_EQ(Files::ReadAllText(path), "again");
  EXPECT_FALSE(Files::FileExists(dir + "/.a.txt.tmp999_0"));
  std::filesystem::remove_all(dir);
}
