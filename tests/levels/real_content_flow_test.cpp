// A level of the sample content played to its end as a player plays it:
// chosen on the level choice, loaded from the pack the build made, every
// word spelt from the board's tiles, in two languages.

#include <gtest/gtest.h>

#include "levels_support.h"
#include "support/log_journal.h"
#include "support/spelling.h"

namespace {

using fixture::Board;

// The first level with a full board of twenty words, or the last level
// when the content has fewer.
int LevelToPlay() {
  int levels = 0;
  while (platform::Files::DirectoryExists(std::string(PICWORDS_CONTENT_DIR) + "/Resources/Level_" +
                                          std::to_string(levels)))
    ++levels;
  return std::min(4, levels - 1);
}

TEST(RealContent, ALevelIsPlayedToItsEndInTwoLanguages) {
  const int level = LevelToPlay();
  ASSERT_GE(level, 0);
  for (int language : {0, 2}) {  // English, then Russian
    SCOPED_TRACE("language " + std::to_string(language));
    const auto lang = static_cast<size_t>(language);
    platform::HeadlessOptions options;
    options.dataFolder = PICWORDS_SAMPLE_DATA;
    Board b(options);
    fixture::Journal().Clear();
    Translation::languageindex = language;
    b.Save([&](SaveValue& s) {
      s.lanindex = language;
      s.progress_ended_levels[lang] = level;
    });

    // The current level is listed first; a tap loads its pack and opens the board.
    b.h.Open(screens::kLevelChoice);
    b.h.Frame();
    auto* choice = b.h.FindAny("LevelChoice")->Own<LevelBuild>();
    ASSERT_TRUE(b.h.Tap(choice->Tlevel->child(0)));
    ASSERT_EQ(b.h.engine().activeScreen(), screens::kBoard);
    EXPECT_EQ(Translation::LevelIndex, level);
    b.Attach();
    b.h.Frame();

    const std::vector<std::u16string> words = b.letters->textingame;
    ASSERT_GE(words.size(), 10u);
    ASSERT_EQ(Translation::sprite_asset.size(), words.size());
    for (const auto& p : Translation::sprite_asset) EXPECT_EQ(p->width, 368);
    EXPECT_EQ(b.ShownTiles().size(), 20u);

    for (size_t w = 0; w < words.size(); ++w) {
      const std::string word = platform::ToUtf8(words[w]);
      SpellFromTheBoard(b, word);
      ASSERT_EQ(b.main->countguess, static_cast<int>(w + 1)) << word;
      b.h.Advance(1.0);
      // The refill keeps the board full while words are left to deal.
      size_t left = 0;
      for (size_t k = w + 1; k < words.size(); ++k) left += (words[k].size() + 1) / 2 + 1;
      EXPECT_EQ(b.ShownTiles().size(), std::min<size_t>(20, left)) << "after " << word;
    }
    EXPECT_TRUE(b.ShownTiles().empty());
    EXPECT_EQ(b.Saved().progress_ended_levels[lang], level + 1);
    EXPECT_TRUE(b.main->LevelComletedPanel->shown());
    EXPECT_EQ(b.h.sounds().back(), "win");
    EXPECT_EQ(fixture::Journal().Count("Sprite find a problem"), 0);
    EXPECT_EQ(fixture::Journal().Count("Text find a problem"), 0);
  }
}

}  // namespace
