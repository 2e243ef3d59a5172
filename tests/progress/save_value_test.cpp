// The progress record: its defaults and operations, through the real save
// file in a private persistent folder.

#include <gtest/gtest.h>

#include <climits>

#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "progress_support.h"
#include "texts/Translation.h"

using progress_test::ErrorLines;
using progress_test::SaveFolder;

namespace {

// Checks what the record holds after writes, loads, coin changes and a completed level, mostly by
// writing with one SaveValue and reading with another, so that a value has to pass through the
// store to be seen. Operations on the current language depend on the shared
// Translation::languageindex, so a test sets it before calling them. Expected log counts are
// running totals within a test.
const std::vector<int> kTwentyZeros(20, 0);

// The word and hint lists start empty for the seven languages, but dopsmall must already hold
// twenty zeros. The loop index in the message tells which language differs.
void ExpectNewPlayer(const SaveValue& s) {
  EXPECT_EQ(s.lanindex, -1);
  EXPECT_EQ(s.coins, 200);
  EXPECT_TRUE(s.sound);
  EXPECT_FALSE(s.rate);
  for (int l = 0; l < 7; ++l) {
    auto L = static_cast<std::size_t>(l);
    EXPECT_EQ(s.progress_ended_levels[L], 0) << l;
    EXPECT_TRUE(s.indexSolvedWords[L].empty()) << l;
    EXPECT_TRUE(s.bighint[L].empty()) << l;
    EXPECT_TRUE(s.smallhint[L].empty()) << l;
    EXPECT_EQ(s.dopsmall[L], kTwentyZeros) << l;
  }
}

TEST(SaveValue, NewRecordHoldsANewPlayersProgress) { ExpectNewPlayer(SaveValue()); }

TEST(SaveValue, NewRecordSurvivesTheFile) {
  SaveFolder folder;
  SaveValue().ValueSave();
  SaveValue loaded = progress_test::PlayedRecord();  // every member differs from the defaults
  loaded.LoadSave();
  ExpectNewPlayer(loaded);
  EXPECT_EQ(progress_test::AllErrorLines(), 0);
}

TEST(SaveValue, LoadReplacesEveryMemberAndKeepsNothingOfTheOldLists) {
  SaveFolder folder;
  SaveValue played = progress_test::PlayedRecord();
  played.ValueSave();
  SaveValue s;
  // Filled beforehand so that a load which appended to the lists, or overwrote only their first
  // entries, would leave old numbers behind and fail the comparison.
  for (auto& l : s.indexSolvedWords) l = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (auto& l : s.dopsmall) l.assign(40, 7);
  s.LoadSave();
  EXPECT_EQ(SavesValuesData(s), SavesValuesData(played));
}

TEST(SaveValue, DeleteProgressLeavesTwentyZerosAndTouchesOnlyTheCurrentLanguage) {
  struct Case {
    const char* name;
    std::vector<int> dopsmall;
  };
  const Case cases[] = {
      {"empty after a reset", {}},
      {"twenty entries with some -1", {0, -1, 2, 0, -1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1}},
      {"twelve entries", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFolder folder;
    // Selects entry 3 for DeleteProgress, so it has to be set before that call; the other six
    // languages must come through unchanged.
    Translation::languageindex = 3;
    SaveValue before = progress_test::PlayedRecord();
    before.indexSolvedWords[3] = {2, 0};
    before.smallhint[3] = {1, 1};
    before.bighint[3] = {1};
    before.dopsmall[3] = c.dopsmall;
    before.progress_ended_levels[3] = 4;
    before.ValueSave();

    SaveValue stale;  // a record of another component, not reloaded yet
    // The stale record still has 0 ended levels for language 3, so counting up from its own value
    // would give 1. The 5 expected below is the file's 4 plus one.
    stale.DeleteProgress();

    SaveValue after;
    after.LoadSave();
    EXPECT_EQ(after.progress_ended_levels[3], 5);
    EXPECT_TRUE(after.indexSolvedWords[3].empty());
    EXPECT_TRUE(after.smallhint[3].empty());
    EXPECT_TRUE(after.bighint[3].empty());
    EXPECT_EQ(after.dopsmall[3], kTwentyZeros);
    // Everything else is as the file held it: DeleteProgress reloaded first.
    SaveValue expected = before;
    expected.progress_ended_levels[3] = 5;
    expected.indexSolvedWords[3].clear();
    expected.smallhint[3].clear();
    expected.bighint[3].clear();
    expected.dopsmall[3] = kTwentyZeros;
    EXPECT_EQ(SavesValuesData(after), SavesValuesData(expected));
  }
}

TEST(SaveValue, CompletingEnglishLeavesFrenchAtItsFirstLevel) {
  SaveFolder folder;
  SaveValue().ValueSave();
  Translation::languageindex = 0;
  SaveValue board;
  board.DeleteProgress();
  // Entry 0 went from 0 to 1 while index 0 was current; switching afterwards must not carry that
  // count over to entry 1.
  Translation::languageindex = 1;
  SaveValue french;
  french.LoadSave();
  EXPECT_EQ(french.progress_ended_levels[0], 1);
  EXPECT_EQ(french.progress_ended_levels[1], 0);
}

TEST(SaveValue, AChangeNotWrittenIsLostAtTheNextLoad) {
  SaveFolder folder;
  SaveValue s;
  s.ValueSave();
  s.coins = 999;
  s.indexSolvedWords[0].push_back(3);
  s.LoadSave();
  EXPECT_EQ(s.coins, 200);
  EXPECT_TRUE(s.indexSolvedWords[0].empty());
}

TEST(SaveValue, TwoRecordsOfOneScreenSeeEachOthersWrites) {
  SaveFolder folder;
  SaveValue().ValueSave();
  SaveValue hints, board;
  board.LoadSave();
  hints.MinusCoins(60);
  // board loaded 200 before hints wrote 140, so showing 140 means the balance is read again.
  // Adding 5 then gives 145; from the 200 loaded first it would be 205.
  EXPECT_EQ(board.ShowCoins(), "140");
  board.PlusCoins(5);
  hints.LoadSave();
  EXPECT_EQ(hints.coins, 145);
}

TEST(SaveValue, MissingFileLogsOnceForEachLoadAndKeepsTheValues) {
  SaveFolder folder;
  SaveValue s;
  s.coins = 77;
  s.LoadSave();
  EXPECT_EQ(ErrorLines(SavesXMLLogic::kNotFound), 1);
  s.LoadSave();
  EXPECT_EQ(ErrorLines(SavesXMLLogic::kNotFound), 2);
  EXPECT_EQ(progress_test::AllErrorLines(), 2);
  EXPECT_EQ(s.coins, 77);
  SaveValue fresh;
  fresh.LoadSave();
  ExpectNewPlayer(fresh);
}

TEST(SaveValue, BalanceMayGoNegative) {
  SaveFolder folder;
  SaveValue s;
  s.ValueSave();
  s.MinusCoins(500);
  EXPECT_EQ(s.coins, -300);
  SaveValue other;
  EXPECT_EQ(other.ShowCoins(), "-300");
}

TEST(SaveValue, CoinArithmeticWrapsAtThirtyTwoBits) {
  SaveFolder folder;
  SaveValue s;
  s.coins = INT_MAX;
  s.ValueSave();
  // 2147483647 + 1 has to become -2147483648. Overflow of a plain signed int is undefined in C++,
  // so the sum must be formed in a way that defines the wrap.
  s.PlusCoins(1);
  EXPECT_EQ(s.coins, INT_MIN);
  s.MinusCoins(1);
  EXPECT_EQ(s.coins, INT_MAX);
}

TEST(SaveValue, ADamagedFileKeepsTheRecordAndIsReplacedByTheNextWrite) {
  SaveFolder folder;
  SaveValue().ValueSave();
  auto bytes = progress_test::ReadBytes(folder.file());
  // Half the bytes leave a file that exists but cannot be decoded, which is logged as damaged, not
  // as missing.
  bytes.resize(bytes.size() / 2);
  progress_test::WriteBytes(folder.file(), bytes);

  SaveValue s = progress_test::PlayedRecord();
  s.LoadSave();
  EXPECT_EQ(SavesValuesData(s), SavesValuesData(progress_test::PlayedRecord()));
  EXPECT_EQ(ErrorLines(SavesXMLLogic::kDamaged), 1);
  EXPECT_EQ(progress_test::AllErrorLines(), 1);

  s.ValueSave();
  SaveValue again;
  again.LoadSave();
  EXPECT_EQ(SavesValuesData(again), SavesValuesData(progress_test::PlayedRecord()));
  EXPECT_EQ(progress_test::AllErrorLines(), 1);
}

TEST(SavesXMLLogic, PathIsTheSaveFileInThePersistentFolderFixedAtFirstUse) {
  SaveFolder folder;
  EXPECT_EQ(SavesXMLLogic::Path(), folder.file());
  {
    SaveFolder other;  // a context of its own: the store starts afresh
    EXPECT_EQ(SavesXMLLogic::Path(), other.file());
    // The path was already asked for in this context, so changing the persistent folder now must
    // not move the save.
    platform::Services::current().setApp(std::make_shared<platform::DesktopAppServices>("org.picwords.game", "", other.root() + "/moved"));
    EXPECT_EQ(SavesXMLLogic::Path(), other.file());
  }
}

}  // namespace
