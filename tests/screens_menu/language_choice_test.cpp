// Screen 0: the start-up that makes the save file, goes on to the menu when a
// language is saved, and otherwise offers seven language buttons.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

#include "menu_support.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "screendata/Wiring.h"
#include "screens/LanguageButton.h"
#include "support/log_journal.h"

using menu::MenuTest;
using menu::Session;
using platform::Color;
using platform::Object;

namespace {

using Colours = std::vector<Color>;

Color ImageColour(Object* o) { return o->FindComponent<platform::Image>()->color; }
std::string LabelText(Object* o) { return o->FindComponent<platform::Label>()->text; }

// The buttons under the component's parent, in child order.
std::vector<Object*> Buttons(const LanguageButton* chooser) { return chooser->langTransform->children(); }

}  // namespace

TEST_F(MenuTest, FirstRunWritesTheDefaultsBeforeAnythingReadsThemAndShowsSevenButtons) {
  Session h;
  ASSERT_FALSE(platform::Files::FileExists(h.savePath()));
  h.Open(screens::kLanguageChoice);
  h.Frame();

  ASSERT_TRUE(platform::Files::FileExists(h.savePath()));
  // Nothing went looking for the file before it was there.
  EXPECT_EQ(fixture::Journal().Count(SavesXMLLogic::kNotFound), 0);
  SaveValue saved = menu::Saved();
  SaveValue fresh;
  EXPECT_EQ(saved.lanindex, -1);
  EXPECT_EQ(saved.coins, 200);
  EXPECT_TRUE(saved.sound);
  EXPECT_FALSE(saved.rate);
  menu::ExpectSameExceptLanguage(saved, fresh);
  for (const auto& counts : saved.dopsmall) EXPECT_EQ(counts, std::vector<int>(20, 0));

  // Until a tap the current language keeps its first value.
  EXPECT_EQ(Translation::languageindex, 0);
  h.RunFrames(10);
  EXPECT_EQ(h.engine().activeScreen(), screens::kLanguageChoice);

  auto* chooser = menu::FindComponent<LanguageButton>(h.engine());
  ASSERT_NE(chooser, nullptr);
  std::vector<Object*> buttons = Buttons(chooser);
  const std::vector<std::string> names = {"English", "Français", "Русский", "Español",
                                          "Português", "Deutsch", "Italiano"};
  ASSERT_EQ(buttons.size(), names.size());
  ASSERT_GE(chooser->col.size(), 7u);
  std::set<std::tuple<float, float, float>> distinct;
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(buttons[i]->shownInTree());
    EXPECT_EQ(LabelText(buttons[i]), names[i]);
    Color c = ImageColour(buttons[i]);
    EXPECT_EQ(c, chooser->col[i]);
    distinct.insert({c.r, c.g, c.b});
  }
  // Seven colours on the screen: every language its own.
  EXPECT_EQ(distinct.size(), 7u);
  // The column reads from the top, English first.
  for (size_t i = 1; i < buttons.size(); ++i) EXPECT_LT(buttons[i]->position().y, buttons[i - 1]->position().y);
}

// The three ways screen 0 can start. The current language and the tile count
// are set to something else first, so that a change shows.
TEST_F(MenuTest, StartFollowsTheSavedLanguage) {
  struct Case {
    const char* name;
    std::optional<int> saved;  // none: no file
    int languageBefore;
    int screenAfter;
    int languageAfter;
  };
  const Case cases[] = {
      {"first run", std::nullopt, 5, screens::kLanguageChoice, 5},
      {"language 2 saved", 2, 0, screens::kMenu, 2},
      {"language 6 saved", 6, 0, screens::kMenu, 6},
      {"no language saved", -1, 4, screens::kLanguageChoice, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::Journal().Clear();
    Session h;
    h.StandInsForLevelChoiceAndBoard();
    if (c.saved) menu::Seed([&](SaveValue& s) { menu::Played(s, *c.saved); });
    const menu::Stamp before = menu::StampOf(h.savePath());
    Translation::languageindex = c.languageBefore;
    CreateButtonWithText::howmanytiles = 17;

    h.Open(screens::kLanguageChoice);
    h.RunFrames(3);

    EXPECT_EQ(h.engine().activeScreen(), c.screenAfter);
    EXPECT_EQ(Translation::languageindex, c.languageAfter);
    // Every start of screen 0 empties the board's tile count.
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 0);
    if (c.saved) {
      // A saved file is read, never rewritten, by the start (nor by the menu).
      EXPECT_EQ(menu::StampOf(h.savePath()), before);
      SaveValue played;
      menu::Played(played, *c.saved);
      SaveValue now = menu::Saved();
      EXPECT_EQ(now.lanindex, *c.saved);
      menu::ExpectSameExceptLanguage(now, played);
    }
    if (c.screenAfter == screens::kLanguageChoice) {
      auto* chooser = menu::FindComponent<LanguageButton>(h.engine());
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->langTransform->childCount(), 7u);
    } else {
      // The buttons went with screen 0.
      EXPECT_EQ(h.FindAny("LanguageChoice"), nullptr);
      EXPECT_EQ(menu::FindComponent<LanguageButton>(h.engine()), nullptr);
    }
  }
}

TEST_F(MenuTest, TappingTheThirdButtonChoosesRussianAndKeepsEverythingElse) {
  struct Case {
    bool sound;
    std::vector<std::string> played;
  };
  const Case cases[] = {{true, {"click"}}, {false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound ? "sound on" : "sound off");
    fixture::Journal().Clear();
    Session h;
    menu::Seed([&](SaveValue& s) {
      menu::Played(s, -1);
      s.sound = c.sound;
    });
    h.Open(screens::kLanguageChoice);
    h.Frame();
    auto* chooser = menu::FindComponent<LanguageButton>(h.engine());
    ASSERT_NE(chooser, nullptr);
    // The file changes after the start: the tap must build on the file as it
    // is then, not on what the start read.
    menu::Seed([&](SaveValue& s) {
      menu::Played(s, -1);
      s.sound = c.sound;
      s.coins = 351;
    });
    SaveValue before = menu::Saved();
    fixture::Journal().Clear();

    ASSERT_TRUE(h.Tap(Buttons(chooser).at(2)));

    EXPECT_EQ(fixture::Journal().Count("2"), 1);
    EXPECT_EQ(h.debugLines(), std::vector<std::string>{"2"});
    EXPECT_EQ(h.sounds(), c.played);
    EXPECT_EQ(Translation::languageindex, 2);
    SaveValue after = menu::Saved();
    EXPECT_EQ(after.lanindex, 2);
    menu::ExpectSameExceptLanguage(after, before);
    EXPECT_EQ(h.engine().activeScreen(), screens::kMenu);
  }
}

// A chooser built by hand, with a colour table of the test's choosing.
namespace {
struct Chooser {
  Object* list = nullptr;
  LanguageButton* logic = nullptr;
};

const platform::Template& Proto() {
  // The colour sits on the button itself; a white icon below it must keep
  // its colour, and the label is found on a child.
  static const platform::Template t{"Proto", {0.3f, -0.2f, 0}, {0.8f, 0.8f, 1}, {2, 0.5f}, [](Object& b) {
                                      b.AddComponent<platform::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
                                      b.AddComponent<platform::Button>();
                                      b.AddChild("Icon")->AddComponent<platform::Image>()->color = {1, 1, 1, 1};
                                      b.AddChild("Text")->AddComponent<platform::Label>();
                                    }};
  return t;
}

Chooser MakeChooser(Session& h, Colours colours) {
  Object* root = h.engine().CreateRoot("Chooser");
  Chooser c;
  c.logic = root->AddComponent<LanguageButton>();
  screens::WireLanguageButton(*c.logic);
  c.list = root->AddChild("List");
  c.list->setLocalPosition({1, 2, 0});
  c.list->setLocalScale({2, 2, 1});
  c.logic->langTransform = c.list;
  c.logic->langProto = &Proto();
  c.logic->col = std::move(colours);
  return c;
}
}  // namespace

TEST_F(MenuTest, ColoursAreTakenInTurnFromTheTable) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  const Colours seven = {red, green, blue, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {0.2f, 0.2f, 0.2f, 1}};
  Colours nine = seven;
  nine.push_back({0.9f, 0.9f, 0.9f, 1});
  nine.push_back({0.1f, 0.1f, 0.1f, 1});
  struct Case {
    const char* name;
    Colours table;
    std::vector<size_t> expected;  // entry of the table per button
  };
  const Case cases[] = {
      {"three colours", {red, green, blue}, {0, 1, 2, 0, 1, 2, 0}},
      {"one colour", {green}, {0, 0, 0, 0, 0, 0, 0}},
      {"seven colours", seven, {0, 1, 2, 3, 4, 5, 6}},
      {"nine colours", nine, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session h;
    Chooser chooser = MakeChooser(h, c.table);
    h.Frame();
    std::vector<Object*> buttons = chooser.list->children();
    ASSERT_EQ(buttons.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(buttons[i]->Own<platform::Image>()->color, c.table[c.expected[i]]);
      EXPECT_EQ(LabelText(buttons[i]), Translation::language[i]);
    }
  }
}

TEST_F(MenuTest, AnEmptyColourTableLeavesTheTemplatesColour) {
  Session h;
  Chooser chooser = MakeChooser(h, {});
  h.Frame();
  ASSERT_EQ(chooser.list->childCount(), 7u);
  for (Object* b : chooser.list->children())
    EXPECT_EQ(b->Own<platform::Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(MenuTest, InstantiateLanguageMakesOneBoundButtonUnderTheParent) {
  Session h;
  menu::Seed([](SaveValue& s) { menu::Played(s, -1); });
  SaveValue before = menu::Saved();
  Chooser chooser = MakeChooser(h, {{0, 0, 1, 1}});
  chooser.list->AddChild("Header");
  // Not started: only the one button below is made.
  const Color red{1, 0, 0, 1};
  chooser.logic->InstantiateLanguage("Deutsch", 5, red);

  ASSERT_EQ(chooser.list->childCount(), 2u);
  Object* b = chooser.list->child(1);
  // Placed as the template is, relative to the new parent.
  EXPECT_EQ(b->localPosition(), (platform::Vec3{0.3f, -0.2f, 0}));
  EXPECT_EQ(b->localScale(), (platform::Vec3{0.8f, 0.8f, 1}));
  EXPECT_EQ(b->size().x, 2.0f);
  EXPECT_EQ(b->size().y, 0.5f);
  EXPECT_EQ(b->position(), (platform::Vec3{1.6f, 1.6f, 0}));
  EXPECT_EQ(LabelText(b), "Deutsch");
  EXPECT_EQ(b->Own<platform::Image>()->color, red);
  EXPECT_EQ(b->FindChild("Icon")->Own<platform::Image>()->color, (Color{1, 1, 1, 1}));

  // Its tap carries the index it was made with.
  fixture::Journal().Clear();
  ASSERT_TRUE(h.Tap(b));
  EXPECT_EQ(fixture::Journal().Count("5"), 1);
  EXPECT_EQ(Translation::languageindex, 5);
  EXPECT_EQ(menu::Saved().lanindex, 5);
  menu::ExpectSameExceptLanguage(menu::Saved(), before);
}

TEST_F(MenuTest, ASavedLanguageThatIsNoneOfTheSevenAsksAgain) {
  for (int bad : {7, 9, -5}) {
    SCOPED_TRACE(bad);
    fixture::Journal().Clear();
    Session h;
    h.StandInsForLevelChoiceAndBoard();
    menu::Seed([&](SaveValue& s) { s.lanindex = bad; });
    h.Open(screens::kLanguageChoice);
    h.RunFrames(3);
    EXPECT_EQ(h.engine().activeScreen(), screens::kLanguageChoice);
    EXPECT_EQ(Translation::languageindex, -1);
    EXPECT_EQ(h.warningLines().size(), 1u);
    EXPECT_TRUE(h.errorLines().empty());
    // Choosing a language from the buttons works as ever.
    auto* chooser = menu::FindComponent<LanguageButton>(h.engine());
    ASSERT_NE(chooser, nullptr);
    h.Tap(chooser->langTransform->child(0));
    h.RunFrames(2);
    EXPECT_EQ(h.engine().activeScreen(), screens::kMenu);
    EXPECT_EQ(menu::Saved().lanindex, 0);
  }
}
