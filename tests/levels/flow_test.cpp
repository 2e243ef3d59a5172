// From the level choice to the board as a player goes: the current level's
// entry is tapped and the board opens on the words of its content pack;
// once with a pack made here, once with the sample packs of the build.

#include <gtest/gtest.h>

#include "board/CreateButtonWithImage.h"
#include "board/MainLogic.h"
#include "board/ProtoComponents.h"
#include "levels_support.h"
#include "support/log_journal.h"

namespace {

using lv::Session;

TEST(Flow, TappingTheCurrentLevelOpensTheBoardOnItsPacksWords) {
  Session s;
  // Pack 0 holds levels 0 to 4; the player is on level 3.
  auto entries = lv::LevelEntries(3, {"lamp", "chair", "table"});
  auto other = lv::LevelEntries(2, {"dog", "cat"});
  entries.insert(entries.end(), other.begin(), other.end());
  ASSERT_TRUE(lv::WriteZip(s.BundlePath(0), entries));
  s.Seed([](SaveValue& v) {
    v.progress_ended_levels[0] = 3;
    v.dopsmall[0] = std::vector<int>(20, 0);
  });
  s.OpenLevelChoice();
  ASSERT_FALSE(s.OnBoard());
  ASSERT_TRUE(s.h.Tap(s.Entry(3)));
  ASSERT_TRUE(s.OnBoard());
  s.h.Frame();

  EXPECT_EQ(s.BoardWords(), (std::vector<std::string>{"lamp", "chair", "table"}));
  // Every word is on the board with the picture stored under its number.
  auto* pictures = s.h.FindAny("Board")->Own<CreateButtonWithImage>();
  ASSERT_EQ(pictures->ListGame.size(), 3u);
  for (auto* tile : fixture::Objects(pictures->ListGame)) {
    auto* proto = tile->FindComponent<ProtoComponents>();
    ASSERT_TRUE(proto->fullImage->picture);
    EXPECT_EQ(proto->fullImage->picture->name, std::to_string(proto->index + 1));
    EXPECT_NEAR(proto->fullImage->picture->rgba[0], (proto->index + 1) * 10, 8);
  }
  EXPECT_EQ(s.h.FindAny("Board")->Own<MainLogic>()->levelindexText->text, "level 4");
}

#ifdef PICWORDS_SAMPLE_DATA
// The sample content the build makes for the desktop game, read as the game
// reads it.
TEST(Flow, TheSamplePacksOfTheBuildPlay) {
  platform::HeadlessOptions options;
  options.dataFolder = PICWORDS_SAMPLE_DATA;
  struct Case {
    int level, language;
    std::vector<std::string> words;  // in probe order: 1, 10, 2, 3, ...
  };
  const std::vector<Case> cases = {
      {0, 0, {"cat", "nose", "dog", "egg", "fish", "milk", "apple", "cow", "pig", "bread"}},
      {9, 2, {"кенгуру", "огурец", "чеснок", "манго", "арбуз", "сэндвич", "салат",
              "масло", "тарелка", "мозг", "подсолнух", "верблюд", "пончик", "коала",
              "дельфин", "орёл", "петух", "олень", "попугай", "осьминог"}},
      {16, 5, {"Büffel", "Mücke", "Raupe", "Kastanie", "Blaubeere", "Aubergine", "Paprika",
              "Bagel", "Bacon", "Cupcake", "Einmachglas", "Wildschwein", "Bizeps", "Widder",
              "Dachs", "Faultier", "Stinktier", "Nilpferd", "Nashorn", "Garnele"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Session s(options);
    Translation::languageindex = c.language;
    s.Seed([&](SaveValue& v) {
      v.lanindex = c.language;
      v.progress_ended_levels[static_cast<size_t>(c.language)] = c.level;
    });
    s.OpenLevelChoice();
    platform::Object* entry = s.build()->Tlevel->child(0);  // the current level is listed first
    ASSERT_TRUE(s.h.Tap(entry));
    ASSERT_TRUE(s.OnBoard());
    s.h.Frame();
    EXPECT_EQ(s.BoardWords(), c.words);
    EXPECT_EQ(Translation::sprite_asset.size(), c.words.size());
    for (const auto& p : Translation::sprite_asset) EXPECT_EQ(p->width, 368);
    EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 0);
    EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 0);
  }
}
#endif

}  // namespace
