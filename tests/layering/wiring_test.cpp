// Wiring fails loudly: a component whose screen references are not all set
// names each missing one once in the error log when it starts, then does
// nothing at all; the game's own screens leave nothing unwired.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdmediaManagerADS.h"
#include "board/CreateButtonWithImage.h"
#include "board/CreateButtonWithText.h"
#include "board/MainLogic.h"
#include "hints/HintLogic.h"
#include "hints/HintPanelWindow.h"
#include "hints/TrueScreenObject.h"
#include "levels/LevelBuild.h"
#include "platform/log.h"
#include "screens/LanguageButton.h"
#include "screens/LevelComletedPanelWindow.h"
#include "screens/PlaySceneSettings.h"
#include "screens/RatePanelWindow.h"
#include "screens/ReglasPanelWindow.h"
#include "screens/ResetProgressPanelWindow.h"
#include "screens/SoundButtonLogic.h"
#include "support/board_fixture.h"
#include "support/log_journal.h"

namespace {

using platform::Object;

// Covers what was logged at error level since the journal was last cleared, so tests clear it
// after their setup and before opening a screen.
std::vector<std::string> Errors() { return fixture::Journal().Texts(platform::LogLevel::Error); }

// Hidden objects are reached too, which the panel cases rely on. The path must name an object that
// exists on the open screen, as the result of the search is used directly.
template <class T>
T* On(fixture::Board& b, const std::string& path) {
  return b.h.FindAny(path)->Own<T>();
}

// Shows a panel that the screen keeps hidden, so that its window starts.
void Show(fixture::Board& b, const std::string& path) { b.h.FindAny(path)->setShown(true); }

// The tile panel of an inert board: nothing was dealt on it.
void NothingDealt(fixture::Board& b) { EXPECT_EQ(b.h.FindAny("Board/TilePanel")->childCount(), 0u); }

struct Case {
  // Compared with the whole error list, so the wording must match exactly and no second error may
  // appear.
  const char* line;  // the one error expected
  int screen;
  // Takes one reference away after the screen is built, before it starts.
  std::function<void(fixture::Board&)> unwire;
  // What the inert component left undone.
  std::function<void(fixture::Board&)> inert;
};

// Only gives prImage something to point to; its build function adds nothing to the tile. It lives
// at namespace scope because the component keeps a pointer to it.
const platform::Template kBareTile{"Tile", {}, {1, 1, 1}, {1, 1}, [](Object&) {}};

}  // namespace

TEST(Wiring, EachMissingReferenceLogsOneErrorNamingItAndTheComponentDoesNothing) {
  // Each case clears a single reference, so the one error can only come from that component. For a
  // panel the reference is cleared before Show, because the window starts once its panel is shown
  // and would otherwise find everything set.
  const Case cases[] = {
      {"MainLogic: admediaManager is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<MainLogic>(b, "Board")->admediaManager = nullptr; }, NothingDealt},
      {"MainLogic: fildWords is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<MainLogic>(b, "Board")->fildWords = nullptr; },
       [](fixture::Board& b) {
         // The coin label is checked besides the tiles because MainLogic would fill it at start;
         // an empty text shows that it stopped before that.
         NothingDealt(b);
         EXPECT_EQ(b.h.FindAny("Board/CoinsText")->Own<platform::Label>()->text, "");
       }},
      {"MainLogic: LevelComletedPanel is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<MainLogic>(b, "Board")->LevelComletedPanel = nullptr; }, NothingDealt},
      {"CreateButtonWithText: prText is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<CreateButtonWithText>(b, "Board")->prText = nullptr; }, NothingDealt},
      {"CreateButtonWithImage: bigImageposition is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<CreateButtonWithImage>(b, "Board")->bigImageposition = nullptr; },
       NothingDealt},
      {"HintLogic: tile is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<HintLogic>(b, "Board")->tile = nullptr; },
       [](fixture::Board& b) {
         // The hints are called directly, without the panel, so the component itself has to refuse
         // them. An unchanged saved balance shows that neither was charged.
         const int coins = b.Saved().coins;
         On<HintLogic>(b, "Board")->BgHint();
         On<HintLogic>(b, "Board")->SmallHint(false);
         EXPECT_EQ(b.Saved().coins, coins);
       }},
      {"AdmediaManagerADS: adsButton is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<AdmediaManagerADS>(b, "Board/AdsManager")->adsButton = nullptr; }, nullptr},
      {"ReglasPanelWindow: okTet is not set on the screen", screens::kBoard,
       [](fixture::Board& b) {
         On<ReglasPanelWindow>(b, "Board/ReglasPanel")->okTet = nullptr;
         Show(b, "Board/ReglasPanel");
       },
       [](fixture::Board& b) {
         // The text shows that the start did nothing, and the panel still being shown after Close
         // shows that later calls do nothing either.
         auto* window = On<ReglasPanelWindow>(b, "Board/ReglasPanel");
         EXPECT_EQ(window->PanelText->text, "");
         window->Close();
         EXPECT_TRUE(window->ReglasPanel->shown());
       }},
      {"HintPanelWindow: CoinsText[1] is not set on the screen", screens::kBoard,
       [](fixture::Board& b) {
         // Elements of an array are checked one by one, and the error gives the index of the
         // missing one.
         On<HintPanelWindow>(b, "Board/HintPanel")->CoinsText[1] = nullptr;
         Show(b, "Board/HintPanel");
       },
       [](fixture::Board& b) { EXPECT_EQ(On<HintPanelWindow>(b, "Board/HintPanel")->PanelText->text, ""); }},
      {"TrueScreenObject: game is not set on the screen", screens::kBoard,
       [](fixture::Board& b) { On<TrueScreenObject>(b, "Board/HintButton")->game = nullptr; },
       [](fixture::Board& b) { On<TrueScreenObject>(b, "Board/HintButton")->SetActiveObject(true); }},
      {"LevelComletedPanelWindow: nextText is not set on the screen", screens::kBoard,
       [](fixture::Board& b) {
         On<LevelComletedPanelWindow>(b, "Board/LevelComletedPanel")->nextText = nullptr;
         Show(b, "Board/LevelComletedPanel");
       },
       [](fixture::Board& b) {
         auto* window = On<LevelComletedPanelWindow>(b, "Board/LevelComletedPanel");
         EXPECT_EQ(window->bravoText->text, "");
         window->Close();  // would leave the board
         // Lets a requested change of screen take place; without this frame the board would still
         // be found even if Close had asked to leave it.
         b.h.RunFrames(1);
         EXPECT_NE(b.h.FindAny("Board"), nullptr);
       }},
      {"RatePanelWindow: fullText is not set on the screen", screens::kBoard,
       [](fixture::Board& b) {
         On<RatePanelWindow>(b, "Board/RatePanel")->fullText = nullptr;
         Show(b, "Board/RatePanel");
       },
       [](fixture::Board& b) {
         On<RatePanelWindow>(b, "Board/RatePanel")->OpenUrl();
         EXPECT_TRUE(b.h.openedUrls().empty());
       }},
      {"PlaySceneSettings: ourGameText is not set on the screen", screens::kMenu,
       [](fixture::Board& b) { On<PlaySceneSettings>(b, "Menu")->ourGameText = nullptr; },
       [](fixture::Board& b) { EXPECT_EQ(On<PlaySceneSettings>(b, "Menu")->playText->text, ""); }},
      {"SoundButtonLogic: soundbutton is not set on the screen", screens::kMenu,
       [](fixture::Board& b) { On<SoundButtonLogic>(b, "Menu/SoundButton")->soundbutton = nullptr; },
       [](fixture::Board& b) {
         // The value is read first and compared afterwards, so the case does not depend on the
         // default sound setting.
         const bool sound = b.Saved().sound;
         On<SoundButtonLogic>(b, "Menu/SoundButton")->ButtonSounsActive();
         EXPECT_EQ(b.Saved().sound, sound);
       }},
      {"ResetProgressPanelWindow: messageText is not set on the screen", screens::kMenu,
       [](fixture::Board& b) {
         On<ResetProgressPanelWindow>(b, "Menu/ResetProgressPanel")->messageText = nullptr;
         Show(b, "Menu/ResetProgressPanel");
       },
       [](fixture::Board& b) {
         // Puts progress in the save first, so that a clear that did run would have something to
         // wipe and would be noticed.
         b.Save([](SaveValue& s) { s.progress_ended_levels[0] = 3; });
         On<ResetProgressPanelWindow>(b, "Menu/ResetProgressPanel")->ClearAllProgress();
         EXPECT_EQ(b.Saved().progress_ended_levels[0], 3);
       }},
      {"LevelBuild: PrLevel is not set on the screen", screens::kLevelChoice,
       [](fixture::Board& b) { On<LevelBuild>(b, "LevelChoice")->PrLevel = nullptr; },
       [](fixture::Board& b) { EXPECT_TRUE(On<LevelBuild>(b, "LevelChoice")->levelsList.empty()); }},
      {"LanguageButton: resetTileCount is not set on the screen", screens::kLanguageChoice,
       [](fixture::Board& b) {
         // A nonzero value makes a reset visible: it must still be 5 after the component has
         // started inert.
         CreateButtonWithText::howmanytiles = 5;
         b.h.FindAny("LanguageChoice")->FindComponent<LanguageButton>()->resetTileCount = nullptr;
       },
       [](fixture::Board& b) {
         EXPECT_EQ(CreateButtonWithText::howmanytiles, 5);
         EXPECT_EQ(b.h.FindAny("LanguageChoice")->FindComponent<LanguageButton>()->langTransform->childCount(), 0u);
       }},
      {"LanguageButton: langProto is not set on the screen", screens::kLanguageChoice,
       [](fixture::Board& b) { b.h.FindAny("LanguageChoice")->FindComponent<LanguageButton>()->langProto = nullptr; },
       nullptr},
  };
  // Every case gets a new board, while Translation and CreateButtonWithText keep static values
  // from one case to the next; that is why the language is set again here and the tile count after
  // the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Translation::languageindex = 0;  // the language choice may leave -1
    fixture::Board b;
    // A player who has played before (no missing-file line), on the
    // language choice with no language saved.
    b.Save([](SaveValue&) {});
    fixture::LoadLevel({"apple", "pear"});
    // Drops whatever the setup logged, so that only lines from the opened screen and its
    // components are compared.
    fixture::Journal().Clear();
    b.h.Open(c.screen);
    // Has to stand between Open, which builds the objects, and the first frames, in which the
    // components start and check their references. Later, the check would already have passed.
    c.unwire(b);
    b.h.RunFrames(3);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
    // Two cases have no such step, and calling an empty std::function would throw.
    if (c.inert) c.inert(b);
    // Further frames and the calls made by inert must add no line: the error is logged once at the
    // start, not on each update or refused call.
    b.h.RunFrames(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
  }
  // The LanguageButton case leaves 5 behind, and later tests in this process would see it.
  CreateButtonWithText::howmanytiles = 0;
}

// The picture tiles' hint partner is found beside them, not set on the
// screen: without one a picture tap re-shows no hint, and the tiles still work.
TEST(Wiring, PictureTilesWithoutHintsBesideThemSayWhatIsMissing) {
  Translation::languageindex = 0;
  fixture::Board b;
  b.Save([](SaveValue&) {});
  fixture::Journal().Clear();
  // Built by hand instead of opening the board, whose own screen has a HintLogic on the same
  // object as the picture tiles.
  Object* root = b.h.engine().CreateRoot("Pictures");
  auto* pictures = root->AddComponent<CreateButtonWithImage>();
  // From here on each screen reference is set, so that the missing hint component is the only
  // thing left to report.
  pictures->trImage = root->AddChild("Panel");
  pictures->prImage = &kBareTile;
  Object* big = root->AddChild("Big");
  pictures->bigimage = big->AddComponent<platform::Image>();
  pictures->bigImageposition = root->AddChild("Target")->AddComponent<platform::Image>();
  pictures->BigImagePanel = root->AddChild("BigPanel");
  b.h.RunFrames(3);
  const std::vector<std::string> errors = Errors();
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so the rest of the message may be
  // reworded freely.
  EXPECT_EQ(errors[0].rfind("CreateButtonWithImage: no hint component beside it", 0), 0u) << errors[0];
}

TEST(Wiring, TheGamesScreensWireEverything) {
  // Indexed by the screen constant, so the entries must follow the constants' values: the menu's
  // panel is at 1 and the board's four are at 3. Screens with no panel keep an empty entry to hold
  // their place.
  const std::vector<std::string> panels[] = {
      {}, {"Menu/ResetProgressPanel"}, {}, {"Board/ReglasPanel", "Board/HintPanel", "Board/LevelComletedPanel", "Board/RatePanel"}};
  for (int screen : {screens::kLanguageChoice, screens::kMenu, screens::kLevelChoice, screens::kBoard}) {
    SCOPED_TRACE(screen);
    // Screen 0 takes the saved language, -1 for a record that has none yet.
    Translation::languageindex = 0;
    fixture::Board b;
    b.Save([](SaveValue&) {});
    fixture::LoadLevel({"apple", "pear"});
    fixture::Journal().Clear();
    b.h.Open(screen);
    // Every panel opens once, so that its window checks its references too.
    for (const std::string& panel : panels[screen]) b.h.FindAny(panel)->setShown(true);
    // The panels were shown before any frame ran, so their windows start in these frames together
    // with the screen's other components.
    b.h.RunFrames(3);
    // Comparing the list itself, not its size, prints the unwired references when this fails.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}
