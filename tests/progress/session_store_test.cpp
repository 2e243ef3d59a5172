// The save store under changing sessions: each session's record lives in
// its own persistent folder, and what one session held in memory after a
// failed write never turns up in the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "progress_support.h"
#include "support/session.h"

namespace {

TEST(SessionStore, EachSessionReadsAndWritesItsOwnFolder) {
  std::string firstFile;
  {
    fixture::Session first;
    fixture::Seed([](SaveValue& s) { s.coins = 500; });
    firstFile = first.savePath();
    EXPECT_EQ(SavesXMLLogic::Path(), firstFile);
    EXPECT_EQ(fixture::Saved().coins, 500);
  }
  fixture::Session second;
  EXPECT_EQ(SavesXMLLogic::Path(), second.savePath());
  EXPECT_FALSE(SavesXMLLogic::SaveExists());
  EXPECT_EQ(fixture::Saved().coins, SaveValue().coins);
}

TEST(SessionStore, ARecordHeldAfterAFailedWriteStaysWithItsSession) {
  const std::string root = platform::MakeTempFolder("picwords-blocked-");
  // A plain file where the persistent folder's parent should be: nothing
  // can be written under it.
  progress_test::WriteBytes(root + "/file", {1, 2, 3});
  {
    platform::HeadlessOptions options;
    options.keptFolder = root + "/file/persistent";
    fixture::Session blocked(options);
    fixture::Seed([](SaveValue& s) { s.coins = 777; });
    ASSERT_TRUE(SavesXMLLogic::SaveExists());  // held in memory
    EXPECT_EQ(fixture::Saved().coins, 777);
  }
  {
    fixture::Session next;
    EXPECT_FALSE(SavesXMLLogic::SaveExists());
    EXPECT_EQ(fixture::Saved().coins, SaveValue().coins);
    fixture::Seed([](SaveValue& s) { s.coins = 300; });
    EXPECT_TRUE(std::filesystem::exists(next.savePath()));
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
