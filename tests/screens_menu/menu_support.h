#pragma once
// The game's four screens in the headless front end with the save file in a
// fresh folder, and small helpers to seed and read that file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "board/CreateButtonWithText.h"
#include "platform/engine.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"
#include "screendata/BackKey.h"
#include "screendata/Screens.h"
#include "screens/SoundMain.h"
#include "support/log_journal.h"
#include "support/session.h"
#include "texts/Translation.h"

namespace menu {

// A session with the game's screens, saving into its own persistent folder.
struct Session : fixture::Session {
  Session() : fixture::Session(fixture::SharedState::Fresh) { RegisterGameScreens(); }

  // Screens 2 and 3 as bare screens with only the back key, for tests about
  // moving between screens rather than about what those screens show.
  void StandInsForLevelChoiceAndBoard() {
    for (int index : {screens::kLevelChoice, screens::kBoard})
      engine().RegisterScreen(index, [index](platform::Engine& e) {
        screens::AddBackKey(e.CreateRoot("StandIn" + std::to_string(index)));
      });
  }
};

// Process-wide state as a fresh process has it, for every test.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetSharedState();
    platform::Settings::Set(platform::Settings::kDeveloperPage, "");
    fixture::Journal().Clear();
  }
  void TearDown() override { platform::Settings::Set(platform::Settings::kDeveloperPage, ""); }
};

using fixture::Saved;
using fixture::Seed;

// Which file is there and when it was last written: a rewrite replaces the
// file by a rename, so it changes the inode.
struct Stamp {
  ino_t inode = 0;
  long long mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};
inline Stamp StampOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The first component of the kind anywhere in the tree, shown or not.
template <class T>
T* FindComponent(platform::Engine& e) {
  T* found = nullptr;
  e.Walk(
      [&](platform::Object& o) {
        if (!found) found = o.Own<T>();
      },
      false);
  return found;
}

// How many objects, shown or not, carry this name.
inline int CountNamed(platform::Engine& e, const std::string& name) {
  int n = 0;
  e.Walk([&](platform::Object& o) { n += o.name() == name ? 1 : 0; }, false);
  return n;
}

// Every progress member but the language, for "nothing else changed".
inline void ExpectSameExceptLanguage(const SaveValue& a, const SaveValue& b) {
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.sound, b.sound);
  EXPECT_EQ(a.rate, b.rate);
  EXPECT_EQ(a.progress_ended_levels, b.progress_ended_levels);
  EXPECT_EQ(a.indexSolvedWords, b.indexSolvedWords);
  EXPECT_EQ(a.bighint, b.bighint);
  EXPECT_EQ(a.smallhint, b.smallhint);
  EXPECT_EQ(a.dopsmall, b.dopsmall);
}

// A record with something in every member, for tests that must see it kept.
inline void Played(SaveValue& s, int language) {
  s.lanindex = language;
  s.coins = 350;
  s.sound = true;
  s.rate = true;
  s.progress_ended_levels = {2, 5, 0, 12, 1, 0, 7};
  s.indexSolvedWords[1] = {3, 0, 8};
  s.indexSolvedWords[3] = {0, 4};
  s.bighint[3] = {2};
  s.smallhint[1] = {5};
  s.smallhint[3] = {2, 5, 2};
  s.dopsmall[3] = {1, -1, 0, 2, -1};
  s.dopsmall[6] = {0, 1};
}

}  // namespace menu
