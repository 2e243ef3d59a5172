// The board's word list as read from the level's word files.

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/board_fixture.h"

using fixture::Board;

namespace {
size_t Lang() { return static_cast<size_t>(Translation::languageindex); }
}  // namespace

TEST(WordList, AnEmptyRevealedListGetsOneZeroPerWordFile) {
  struct Case {
    std::vector<int> before, after;
  };
  for (const Case& c : {Case{{}, {0, 0, 0}}, Case{{0, -1}, {0, -1}}, Case{std::vector<int>(20, 0), std::vector<int>(20, 0)}}) {
    fixture::LoadLevel({"apple", "kiwi"});
    // A third file with no English line still counts.
    Translation::text_asset.push_back({"3", fixture::ScrambledWordFile({"f:pomme", "r:яблоко"})});
    Board b;
    b.Save([&](SaveValue& s) {
      s.dopsmall[Lang()] = c.before;
      s.dopsmall[3] = {9};
    });
    b.Open();
    SaveValue s = b.Saved();
    EXPECT_EQ(s.dopsmall[Lang()], c.after);
    EXPECT_EQ(s.dopsmall[3], std::vector<int>{9});  // other languages untouched
    EXPECT_EQ(b.letters->textingame, (std::vector<std::u16string>{u"apple", u"kiwi"}));
  }
}

TEST(WordList, TheCurrentLanguagesLinesMakeTheListInReadingOrder) {
  Translation::languageindex = 2;
  fixture::LoadLevel({});
  // Real files hold seven lines; six or fewer would not be cut at line feeds.
  Translation::text_asset.push_back(
      {"1", fixture::ScrambledWordFile({"e:apple", "f:pomme", "r:Яблоко", "s:manzana", "p:maçã", "g:Apfel", "i:mela"})});
  Translation::text_asset.push_back({"2", fixture::ScrambledWordFile({"e: St. Louis.", "f:x", "r: Сент-Луис.", "s:x",
                                                                      "p:x", "g:x", "i:x"})});
  for (int i = 0; i < 2; ++i) Translation::sprite_asset.push_back(fixture::PictureNamed("p"));
  Board b;
  b.Open();
  EXPECT_EQ(b.letters->textingame, (std::vector<std::u16string>{u"Яблоко", u"Сент-Луис"}));
  // Pieces show in upper case; the list keeps the file's case.
  EXPECT_EQ(b.Letters(b.LetterTilesOf(0)[0]), "ЯБ");
}
