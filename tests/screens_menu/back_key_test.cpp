// The back key: one screen down from the board and the level choice, quit on
// the menu, nothing on the language choice; one press acts once.

#include <gtest/gtest.h>

#include "menu_support.h"
#include "screens/ApplicationExitAndroid.h"

using menu::MenuTest;
using menu::Session;

namespace {
// Puts `h` on screen `index` with its components started. Screen 0 needs
// "no language" saved, or it would go straight on to the menu.
void StartOn(Session& h, int index) {
  h.StandInsForLevelChoiceAndBoard();
  menu::Seed([&](SaveValue& s) { s.lanindex = index == screens::kLanguageChoice ? -1 : 0; });
  Translation::languageindex = 0;
  h.Open(index);
  h.RunFrames(2);
  ASSERT_EQ(h.engine().activeScreen(), index);
}
}  // namespace

TEST_F(MenuTest, BackKeyGoesOneScreenDownQuitsOnTheMenuAndIgnoresScreen0) {
  struct Case {
    const char* name;
    int from;
    int to;
    int quits;
  };
  const Case cases[] = {
      {"board", screens::kBoard, screens::kLevelChoice, 0},
      {"level choice", screens::kLevelChoice, screens::kMenu, 0},
      {"menu", screens::kMenu, screens::kMenu, 1},
      {"language choice", screens::kLanguageChoice, screens::kLanguageChoice, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session h;
    StartOn(h, c.from);
    h.PressBack();
    // Held down for a second: the key went down once.
    h.RunFrames(60);
    EXPECT_EQ(h.engine().activeScreen(), c.to);
    EXPECT_EQ(h.quitRequests(), c.quits);
  }
}

TEST_F(MenuTest, EachPressActsOnceFromTheBoardToQuitting) {
  Session h;
  StartOn(h, screens::kBoard);
  const int expected[] = {screens::kLevelChoice, screens::kMenu, screens::kMenu};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    h.PressBack();
    h.RunFrames(5);
    EXPECT_EQ(h.engine().activeScreen(), expected[i]);
    EXPECT_EQ(h.quitRequests(), i == 2 ? 1 : 0);
  }
  h.PressBack();
  EXPECT_EQ(h.quitRequests(), 2);
}

TEST_F(MenuTest, TheLanguageAndMenuScreensCarryABackKey) {
  for (int index : {screens::kLanguageChoice, screens::kMenu}) {
    SCOPED_TRACE(index);
    Session h;
    StartOn(h, index);
    auto* key = menu::FindComponent<ApplicationExitAndroid>(h.engine());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->indexScene, index);
  }
}
