// A level played to the end while the save file cannot be written: the
// board, the coins and the hints behave exactly as with a working save, and
// once the disk takes writes again the next one stores the whole record.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "hints/hint_board.h"
#include "platform/files.h"
#include "platform/log.h"
#include "progress/SaveFile.h"
#include "support/log_journal.h"

using hintboard::HintBoard;
using hintboard::Lang;

namespace {
namespace fs = std::filesystem;

// One way for the save to become unwritable, and the way back.
struct Blocker {
  const char* name;
  void (*block)(const std::string& folder);
  void (*lift)(const std::string& folder);
};

void PrintTo(const Blocker& b, std::ostream* os) { *os << b.name; }

// A working save, the behaviour every blocked case must match.
void Writable(const std::string&) {}

// The file's place is taken by a folder: the rename over it fails.
void SaveIsAFolder(const std::string& folder) {
  fs::create_directories(folder + "/save.plomex/inside");
}
void SaveIsAFolderLifted(const std::string& folder) { fs::remove_all(folder + "/save.plomex"); }

// The folder's place is taken by a plain file: nothing can be created under it.
void FolderIsAFile(const std::string& folder) {
  fs::remove_all(folder);
  ASSERT_TRUE(platform::Files::WriteAllText(folder, "not a folder"));
}
void FolderIsAFileLifted(const std::string& folder) {
  fs::remove(folder);
  fs::create_directories(folder);
}

// A file size limit makes every write fail part way, as a full disk does.
void DiskFull(const std::string&) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{64, RLIM_INFINITY};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}
void DiskFullLifted(const std::string&) {
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

const std::vector<std::string> kWords = {"apple", "pear", "plum", "kiwi", "melon", "grape", "lemon", "olive"};

class UnwritableSave : public ::testing::TestWithParam<Blocker> {};

// Letter tiles on the board that belong to a solved word or read as a piece
// of the solved-word marker.
std::vector<std::string> StrayTiles(fixture::Board& b, const std::set<int>& solved) {
  std::vector<std::string> stray;
  for (auto* t : b.ShownTiles()) {
    auto* p = HintBoard::Tile(t);
    if (!p || p->type != "text") continue;
    const std::string letters = b.Letters(t);
    if (solved.count(p->index) || std::any_of(letters.begin(), letters.end(), ::isdigit)) stray.push_back(letters);
  }
  return stray;
}

TEST_P(UnwritableSave, ALevelPlaysToTheEndAndTheNextWritableSaveGetsTheWholeRecord) {
  const Blocker& blocker = GetParam();
  fixture::LoadLevel(kWords, -1, 3);
  HintBoard b;
  const std::string folder = b.h.keptFolder();
  blocker.block(folder);
  b.Save([](SaveValue& s) {
    s.lanindex = static_cast<int>(Lang());
    s.coins = 1000;
    s.progress_ended_levels[Lang()] = 3;
    s.progress_ended_levels[6] = 7;
    s.indexSolvedWords[6] = {2, 0};
  });
  const int notFoundLines = fixture::Journal().Count(SavesXMLLogic::kNotFound);
  b.OpenBoard();
  ASSERT_EQ(b.CoinLabel(), "1000");

  const int perWord = Translation::ByLevel(Translation::m_points);
  const int oneTile = Translation::ByLevel(Translation::smallcoi);
  const int oneWord = Translation::ByLevel(Translation::bigcoi);
  int coins = 1000;
  std::set<int> solved;
  for (size_t w = 0; w < kWords.size(); ++w) {
    const int word = static_cast<int>(w);
    if (w % 3 != 2) {
      // Every bought hint is charged, and the charge stays.
      b.TapPicture(word);
      b.Use(w % 3 == 0 ? hintboard::kOneTile : hintboard::kOneWord);
      coins -= w % 3 == 0 ? oneTile : oneWord;
      ASSERT_EQ(b.CoinLabel(), std::to_string(coins)) << "hint before " << kWords[w];
      b.CloseHints();
    }
    b.Spell(word);
    ASSERT_EQ(b.main->countguess, word + 1) << kWords[w];
    coins += perWord;
    solved.insert(word);
    EXPECT_EQ(b.CoinLabel(), std::to_string(coins)) << "after " << kWords[w];
    b.h.Advance(1.0);
    EXPECT_EQ(StrayTiles(b, solved), std::vector<std::string>{}) << "after " << kWords[w];
    EXPECT_EQ(b.Coins(), coins);
  }
  // Spelling a marker piece never pays: there are none, and the level is done.
  EXPECT_TRUE(b.ShownTiles().empty());
  EXPECT_EQ(b.main->progresText->text, "solved 8 of 8");
  EXPECT_EQ(fixture::Journal().Count(SavesXMLLogic::kNotFound), notFoundLines) << "failures are logged once, not per write";

  blocker.lift(folder);
  ASSERT_TRUE(b.main->RatePanel->shown());
  ASSERT_TRUE(b.h.Tap("Board/RatePanel/Card/RateButton"));

  auto onDisk = savefile::Decode(platform::Files::ReadAllBytes(folder + "/save.plomex").value_or(std::vector<std::uint8_t>{}));
  ASSERT_EQ(onDisk.status, savefile::Decoded::Status::Ok) << onDisk.problem;
  const SavesValuesData& d = *onDisk.data;
  EXPECT_EQ(d.coins, coins);
  EXPECT_TRUE(d.rate);
  EXPECT_EQ(d.lanindex, static_cast<int>(Lang()));
  EXPECT_EQ(d.progress_ended_levels[Lang()], 4);
  EXPECT_TRUE(d.indexSolvedWords[Lang()].empty());
  EXPECT_TRUE(d.smallhint[Lang()].empty());
  EXPECT_TRUE(d.bighint[Lang()].empty());
  EXPECT_EQ(d.dopsmall[Lang()], std::vector<int>(20, 0));
  EXPECT_EQ(d.progress_ended_levels[6], 7);
  EXPECT_EQ(d.indexSolvedWords[6], (std::vector<int>{2, 0}));
}

// Coming back to the language choice (the menu's change-language button, or
// the next start of a game that cannot save) finds no file; the record in
// memory still counts as saved progress and is not replaced by a new
// player's.
TEST_P(UnwritableSave, TheLanguageChoiceGoesOnWithTheRecordInMemory) {
  const Blocker& blocker = GetParam();
  fixture::Board b;
  blocker.block(b.h.keptFolder());
  b.Save([](SaveValue& s) {
    s.lanindex = 2;
    s.coins = 1000;
    s.progress_ended_levels[2] = 5;
  });

  b.h.Open(screens::kLanguageChoice);
  b.h.RunFrames(2);

  EXPECT_EQ(b.h.engine().activeScreen(), screens::kMenu);
  EXPECT_EQ(Translation::languageindex, 2);
  const SaveValue s = b.Saved();
  EXPECT_EQ(s.coins, 1000);
  EXPECT_EQ(s.progress_ended_levels[2], 5);
  blocker.lift(b.h.keptFolder());
}

// The save file put back to an older copy behind the game's back (a restored
// backup) no longer lists the word just solved: the refill still passes over
// it instead of dealing its marker.
TEST(SaveReplacedMidLevel, TheRefillDealsNoTilesOfTheWordJustSolved) {
  fixture::LoadLevel(kWords, -1, 3);
  fixture::Board b;
  b.Save([](SaveValue& s) { s.progress_ended_levels[Lang()] = 3; });
  const std::string file = b.h.keptFolder() + "/save.plomex";
  const auto older = platform::Files::ReadAllBytes(file);
  ASSERT_TRUE(older.has_value());
  b.Open();

  b.Spell(0);
  ASSERT_EQ(b.main->countguess, 1);
  ASSERT_TRUE(platform::Files::WriteAllBytes(file, *older));
  b.h.Advance(1.0);

  EXPECT_EQ(StrayTiles(b, {0}), std::vector<std::string>{});
  EXPECT_EQ(b.ShownTiles().size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Blocked, UnwritableSave,
                         ::testing::Values(Blocker{"Writable", Writable, Writable},
                                           Blocker{"SaveIsAFolder", SaveIsAFolder, SaveIsAFolderLifted},
                                           Blocker{"FolderIsAFile", FolderIsAFile, FolderIsAFileLifted},
                                           Blocker{"DiskFull", DiskFull, DiskFullLifted}),
                         hintboard::ByName());

}  // namespace
