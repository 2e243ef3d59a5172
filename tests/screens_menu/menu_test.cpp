// Screen 1: captions, the reset button's rule, the progress-reset panel, the
// screen-changing buttons, the other-games link and the sound switch.

#include <gtest/gtest.h>

#include "menu_support.h"
#include "platform/animation.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "screens/ChooseScene.h"
#include "screens/LanguageButton.h"
#include "screens/PlaySceneSettings.h"
#include "screens/ResetProgressPanelWindow.h"
#include "screens/SoundButtonLogic.h"
#include "support/log_journal.h"

using menu::MenuTest;
using menu::Session;
using platform::Object;

namespace {

// Opens the menu on `language` with the saved record `edit` makes; `before`
// runs once the screen is built and before its components start.
PlaySceneSettings* OpenMenu(Session& h, int language, const std::function<void(SaveValue&)>& edit,
                            const std::function<void(PlaySceneSettings*)>& before = {}) {
  h.StandInsForLevelChoiceAndBoard();
  // The record starts from its defaults, so whatever `edit` leaves alone keeps its default value.
  // The language goes in first, which lets `edit` override it.
  menu::Seed([&](SaveValue& s) {
    s.lanindex = language;
    if (edit) edit(s);
  });
  // The menu is opened directly, without passing through the language choice, so the process-wide
  // language is set here to match the saved one.
  Translation::languageindex = language;
  h.Open(screens::kMenu);
  auto* m = menu::FindComponent<PlaySceneSettings>(h.engine());
  // Fields changed here, such as `indexLevel`, are in place when the components start in the first
  // frame below. A missing menu is returned as null, for the test to assert on.
  if (m && before) before(m);
  h.Frame();
  return m;
}

// Neither the button nor its label is checked for null, so the path passed in must name an
// existing object with a label.
std::string Caption(Object* button) { return button->FindComponent<platform::Label>()->text; }

}  // namespace

TEST_F(MenuTest, CaptionsAreInTheCurrentLanguage) {
  struct Case {
    int language;
    const char *play, *reset, *games, *name;
  };
  const Case cases[] = {
      {0, "PLAY", "RESET", "OUR OTHER GAMES", "English"},
      {2, "ИГРАТЬ", "ОЧИСТИТЬ", "ДРУГИЕ НАШИ ИГРЫ", "Русский"},
      {5, "SPIEL", "ZURÜCKSTELLEN", "UNSERE ANDEREN SPIELE", "Deutsch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session h;
    PlaySceneSettings* m = OpenMenu(h, c.language, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->playText->text, c.play);
    EXPECT_EQ(m->resetText->text, c.reset);
    EXPECT_EQ(m->ourGameText->text, c.games);
    // This caption is the current language's own name. It is read through the object tree, while
    // the three above come from the component's own fields.
    EXPECT_EQ(Caption(h.Find("Menu/ChangeLanguageButton")), c.name);
  }
}

// The rule is equality, not a minimum: with 12 levels completed the button shows for an
// `indexLevel` of 12, but for neither 11 nor 13. The last case gives the 12 levels to language 2
// while the menu runs in language 3, so only the current language may count.
TEST_F(MenuTest, ResetButtonShowsOnlyAtTheSetCompletedLevelCount) {
  struct Case {
    const char* name;
    int indexLevel;
    int countOfLanguage;  // completed levels of the current language (3)
    int countOfOther;     // completed levels of language 2
    bool shown;
  };
  const Case cases[] = {
      {"equal", 12, 12, 0, true},
      {"one below", 11, 12, 0, false},
      {"one above", 13, 12, 0, false},
      {"another language's count", 12, 0, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session h;
    PlaySceneSettings* m = OpenMenu(
        h, 3,
        [&](SaveValue& s) {
          s.progress_ended_levels[3] = c.countOfLanguage;
          s.progress_ended_levels[2] = c.countOfOther;
        },
        [&](PlaySceneSettings* menu) { menu->indexLevel = c.indexLevel; });
    ASSERT_NE(m, nullptr);
    // These frames come on top of the one OpenMenu ran, so a button that appears or vanishes a
    // little late is caught as well.
    h.RunFrames(3);
    EXPECT_EQ(m->ResetButton->shownInTree(), c.shown);
    // Find is expected to give null for a hidden button, so looking it up by path must agree with
    // its shown state.
    EXPECT_EQ(h.Find("Menu/ResetButton") != nullptr, c.shown);
  }
}

// Uses the count the screen itself carries instead of setting one. A record without completed
// levels must keep the button hidden, and one holding exactly that count must show it.
TEST_F(MenuTest, ResetButtonStaysHiddenOneLevelShortOfTheScreensCount) {
  Session h;
  int indexLevel = 0;
  PlaySceneSettings* m = OpenMenu(h, 0, {}, [&](PlaySceneSettings* menu) { indexLevel = menu->indexLevel; });
  // With a count of zero, a player who has completed nothing would already match, and the hidden
  // half of the test would prove nothing.
  ASSERT_GT(indexLevel, 0);
  EXPECT_FALSE(m->ResetButton->shown());

  // The first session stays alive beside this one. From here on `m` points to the second session's
  // menu.
  Session again;
  m = OpenMenu(again, 0, [&](SaveValue& s) { s.progress_ended_levels[0] = indexLevel; });
  EXPECT_TRUE(m->ResetButton->shownInTree());
}

namespace {
// The menu on Spanish with the reset button showing (12 levels done).
struct ResetScene {
  // The raw pointers below lead to objects in this session's engine, so they are of use only as
  // long as the scene exists.
  Session h;
  PlaySceneSettings* menu = nullptr;
  ResetProgressPanelWindow* window = nullptr;
  Object* panel = nullptr;
  SaveValue before;

  explicit ResetScene(int language = 3) {
    menu = OpenMenu(
        h, language, [&](SaveValue& s) { menu::Played(s, language); },
        [](PlaySceneSettings* m) { m->indexLevel = 12; });
    // Read back after the first frame, so anything the start-up saved belongs to the baseline and
    // is not mistaken for an effect of the reset.
    before = menu::Saved();
    panel = menu->ResetProgressPanel;
    window = panel->Own<ResetProgressPanelWindow>();
  }
  platform::Animation* Anim() { return panel->Own<platform::Animation>(); }
};

// Language 3 cleared, everything else as the scene seeded it.
void ExpectLanguage3Cleared(const SaveValue& after, const SaveValue& before) {
  EXPECT_EQ(after.progress_ended_levels[3], 0);
  EXPECT_TRUE(after.indexSolvedWords[3].empty());
  EXPECT_TRUE(after.bighint[3].empty());
  EXPECT_TRUE(after.smallhint[3].empty());
  // Not refilled with twenty zeros: the board fills it when it opens.
  EXPECT_TRUE(after.dopsmall[3].empty());
  // Coins are checked against the seeded amount itself, so a reset that paid out or took coins
  // would fail here.
  EXPECT_EQ(after.coins, 350);
  EXPECT_EQ(after.lanindex, before.lanindex);
  EXPECT_EQ(after.sound, before.sound);
  EXPECT_EQ(after.rate, before.rate);
  // Languages run from 0 to 6. All but the cleared one must match the baseline in each of the five
  // per-language fields.
  for (size_t l = 0; l < 7; ++l) {
    if (l == 3) continue;
    SCOPED_TRACE(l);
    EXPECT_EQ(after.progress_ended_levels[l], before.progress_ended_levels[l]);
    EXPECT_EQ(after.indexSolvedWords[l], before.indexSolvedWords[l]);
    EXPECT_EQ(after.bighint[l], before.bighint[l]);
    EXPECT_EQ(after.smallhint[l], before.smallhint[l]);
    EXPECT_EQ(after.dopsmall[l], before.dopsmall[l]);
  }
}
}  // namespace

TEST_F(MenuTest, ResetEmptiesTheCurrentLanguageOnlyAndLeavesThePanelOpen) {
  ResetScene s;
  ASSERT_TRUE(s.menu->ResetButton->shownInTree());
  ASSERT_FALSE(s.panel->shown());

  ASSERT_TRUE(s.h.Tap(s.menu->ResetButton));
  EXPECT_TRUE(s.panel->shownInTree());
  // Comparing the whole list shows that opening the panel asked for this one clip and nothing
  // else.
  EXPECT_EQ(s.Anim()->playRequests(), std::vector<std::string>{"ResetProgressPanel_start"});
  EXPECT_EQ(s.window->topText->text, "RESET");
  EXPECT_EQ(s.window->okText->text, "OK");
  EXPECT_EQ(s.window->messageText->text, Translation::m_eraseWarning[3]);

  // Called directly rather than through the OK button, which also closes the panel; this way the
  // reset is seen on its own.
  s.window->ClearAllProgress();
  ExpectLanguage3Cleared(menu::Saved(), s.before);
  // No frame runs between the reset and this check, so the call itself must hide the button. The
  // completed count is now 0 and no longer equals 12.
  EXPECT_FALSE(s.menu->ResetButton->shown());
  // Closing is not part of the reset.
  s.h.Advance(2.0);
  EXPECT_TRUE(s.panel->shownInTree());

  // The close button plays the closing clip, whose end hides the panel.
  ASSERT_TRUE(s.h.Tap(s.panel->FindPath("Card/CloseButton")));
  EXPECT_EQ(s.Anim()->playingClip(), "ResetProgressPanel_close");
  s.h.Advance(1.0);
  EXPECT_FALSE(s.panel->shown());
  EXPECT_FALSE(s.menu->ResetButton->shown());
}

TEST_F(MenuTest, OkResetsAndThenClosesThePanel) {
  ResetScene s;
  ASSERT_TRUE(s.h.Tap(s.menu->ResetButton));
  // Lets time pass after opening, so OK is tapped on a panel that has been up for a second.
  s.h.Advance(1.0);

  ASSERT_TRUE(s.h.Tap(s.panel->FindPath("Card/OkButton")));
  ExpectLanguage3Cleared(menu::Saved(), s.before);
  EXPECT_FALSE(s.menu->ResetButton->shown());
  // The opening clip was requested earlier, so only the newest request is compared.
  EXPECT_EQ(s.Anim()->playRequests().back(), "ResetProgressPanel_close");
  s.h.Advance(1.0);
  EXPECT_FALSE(s.panel->shown());
}

TEST_F(MenuTest, ResetPanelCaptionsInRussianAreRaisedToCapitals) {
  ResetScene s(2);
  // Shown by hand, so the captions are tested without depending on how many levels count as
  // completed in this language.
  s.menu->ResetButton->setShown(true);
  ASSERT_TRUE(s.h.Tap(s.menu->ResetButton));
  // These are Cyrillic letters, unlike the Latin "OK" of the Spanish panel. They look alike but
  // compare as different text.
  EXPECT_EQ(s.window->okText->text, "ОК");
  EXPECT_EQ(s.window->topText->text, "ОЧИСТИТЬ");
  // Only the two captions are raised to capitals; the message keeps its lower case and its line
  // break.
  EXPECT_EQ(s.window->messageText->text, "Все уровни\nбудут очищены!");
}

TEST_F(MenuTest, ChangeLanguageForgetsTheLanguageAndScreen0AsksAgain) {
  Session h;
  OpenMenu(h, 4, [](SaveValue& s) { menu::Played(s, 4); });
  SaveValue before = menu::Saved();

  ASSERT_TRUE(h.Tap(h.Find("Menu/ChangeLanguageButton")));

  SaveValue after = menu::Saved();
  // -1 stands for no language chosen.
  EXPECT_EQ(after.lanindex, -1);
  menu::ExpectSameExceptLanguage(after, before);
  ASSERT_EQ(h.engine().activeScreen(), screens::kLanguageChoice);
  // With no language saved, the language choice must stay open through further frames instead of
  // moving on by itself.
  h.RunFrames(3);
  EXPECT_EQ(h.engine().activeScreen(), screens::kLanguageChoice);
  // Leaving through OpenLangScene does not touch this value, as the ChooseScene test below shows,
  // so it is the language screen that sets it to -1.
  EXPECT_EQ(Translation::languageindex, -1);
  auto* chooser = menu::FindComponent<LanguageButton>(h.engine());
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->langTransform->childCount(), 7u);
  for (Object* b : chooser->langTransform->children()) EXPECT_TRUE(b->shownInTree());
}

TEST_F(MenuTest, PlayOpensTheLevelChoiceWithoutWritingTheFile) {
  Session h;
  OpenMenu(h, 1, [](SaveValue& s) { menu::Played(s, 1); });
  // Taken once the menu is open, so the seeding and any start-up write are already behind it and
  // only the tap is measured.
  const menu::Stamp before = menu::StampOf(h.savePath());
  ASSERT_TRUE(h.Tap(h.Find("Menu/PlayButton")));
  EXPECT_EQ(h.engine().activeScreen(), screens::kLevelChoice);
  EXPECT_EQ(menu::StampOf(h.savePath()), before);
  EXPECT_EQ(Translation::languageindex, 1);
}

// The two screen-changing handlers on a button of their own.
TEST_F(MenuTest, ChooseSceneLoadsItsScreenAndOnlyOpenLangSceneWritesTheFile) {
  struct Case {
    const char* name;
    bool lang;
  };
  for (const Case& c : {Case{"OpenScene", false}, Case{"OpenLangScene", true}}) {
    SCOPED_TRACE(c.name);
    Session h;
    h.StandInsForLevelChoiceAndBoard();
    menu::Seed([](SaveValue& s) { menu::Played(s, 6); });
    SaveValue before = menu::Saved();
    const menu::Stamp stamp = menu::StampOf(h.savePath());
    Translation::languageindex = 6;
    auto* go = h.engine().CreateRoot("Button")->AddComponent<ChooseScene>();
    // The board is the target for both handlers, which shows that OpenLangScene also loads the
    // screen in `sceneindex` rather than a fixed one.
    go->sceneindex = screens::kBoard;
    h.Frame();

    if (c.lang)
      go->OpenLangScene();
    else
      go->OpenScene();

    EXPECT_EQ(h.engine().activeScreen(), screens::kBoard);
    // The current language is the language choice's to change.
    EXPECT_EQ(Translation::languageindex, 6);
    SaveValue after = menu::Saved();
    // OpenLangScene saves -1 over the 6, while OpenScene leaves the saved 6 as it was.
    EXPECT_EQ(after.lanindex, c.lang ? -1 : 6);
    menu::ExpectSameExceptLanguage(after, before);
    if (!c.lang) {
      EXPECT_EQ(menu::StampOf(h.savePath()), stamp);
    }
  }
}

TEST_F(MenuTest, OtherGamesOpensTheDeveloperPageOfTheBuild) {
  struct Case {
    const char* page;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"market://search?q=pub:Picwords%20Team", {"market://search?q=pub:Picwords%20Team"}, {}},
      {"", {}, {PlaySceneSettings::kNoDeveloperPage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    platform::Settings::Set(platform::Settings::kDeveloperPage, c.page);
    Session h;
    OpenMenu(h, 0, {});
    // Emptied after the menu has opened, so lines logged during the opening are not counted as
    // errors of the tap.
    fixture::Journal().Clear();
    ASSERT_TRUE(h.Tap(h.Find("Menu/OurGamesButton")));
    EXPECT_EQ(h.openedUrls(), c.opened);
    EXPECT_EQ(h.errorLines(), c.errors);
    EXPECT_EQ(h.engine().activeScreen(), screens::kMenu);
  }
}

TEST_F(MenuTest, SoundSwitchFlipsTheSavedFlagAndItsPicture) {
  Session h;
  OpenMenu(h, 0, {});
  Object* button = h.Find("Menu/SoundButton");
  ASSERT_NE(button, nullptr);
  auto* logic = button->Own<SoundButtonLogic>();
  ASSERT_EQ(logic->soundImage.size(), 2u);
  const platform::PictureRef on = logic->soundImage[0], off = logic->soundImage[1];
  // Both pictures are dereferenced below, so a missing one must end the test here.
  ASSERT_TRUE(on && off);
  EXPECT_NE(on->rgba, off->rgba);
  // Four bytes for each pixel, so a picture of 2 by 2 would hold 16.
  EXPECT_EQ(on->rgba.size(), static_cast<size_t>(on->width * on->height * 4));
  EXPECT_EQ(logic->soundbutton->picture, on);

  ASSERT_TRUE(h.Tap(button));
  // Read from the file right after the tap, with no frame between, so the switch must save at
  // once.
  EXPECT_FALSE(menu::Saved().sound);
  EXPECT_EQ(logic->soundbutton->picture, off);
  // Switching sound off is silent...
  EXPECT_TRUE(h.sounds().empty());

  ASSERT_TRUE(h.Tap(button));
  EXPECT_TRUE(menu::Saved().sound);
  EXPECT_EQ(logic->soundbutton->picture, on);
  // ...switching it on answers with a click.
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"click"});
}

TEST_F(MenuTest, MenuButtonsClickWhileSoundIsOn) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    Session h;
    OpenMenu(h, 0, [&](SaveValue& s) { s.sound = sound; });
    // This button leaves the player on the menu, so any sound counted comes from the tap and not
    // from another screen.
    ASSERT_TRUE(h.Tap(h.Find("Menu/OurGamesButton")));
    EXPECT_EQ(h.sounds().size(), sound ? 1u : 0u);
  }
}
