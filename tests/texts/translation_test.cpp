// The shared texts, tables and state of Translation, read the way the screens
// read them.

#include "texts/Translation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

// Puts back the shared state a test changes, so the cases also pass when the
// whole program runs in one process.
class TranslationTest : public ::testing::Test {
 protected:
  // Runs after each case of this fixture, even a failed one. The cases write only languageindex
  // and LevelIndex; one that starts writing another shared field needs a line for it here.
  // TranslationFreshStart at the end of the file expects both to be 0 and would fail after the
  // other cases without this.
  void TearDown() override {
    Translation::languageindex = 0;
    Translation::LevelIndex = 0;
  }
};

// Keeps the address of a table and not a copy. kAllTables is built before main, perhaps ahead of
// tables defined in another source file, and a copy made then could hold no texts yet.
struct NamedTable {
  const char* name;
  const LangTable* table;
};

// A table missing from this list is skipped by the two tests that loop over it. Adding one also
// means raising the count of 21 in EveryTableHasSevenNonEmptyEntries.
const std::vector<NamedTable> kAllTables = {
    {"m_level", &Translation::m_level},
    {"m_chooseLevel", &Translation::m_chooseLevel},
    {"m_solved", &Translation::m_solved},
    {"m_of", &Translation::m_of},
    {"m_play", &Translation::m_play},
    {"m_help", &Translation::m_help},
    {"m_free", &Translation::m_free},
    {"m_ok", &Translation::m_ok},
    {"m_rules", &Translation::m_rules},
    {"m_rate", &Translation::m_rate},
    {"m_close", &Translation::m_close},
    {"m_nxt", &Translation::m_nxt},
    {"please_wait", &Translation::please_wait},
    {"m_reset", &Translation::m_reset},
    {"ourgame", &Translation::ourgame},
    {"m_helpText", &Translation::m_helpText},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart},
    {"m_eraseWarning", &Translation::m_eraseWarning},
    {"language", &Translation::language},
    {"langKey", &Translation::langKey},
    {"langKey2", &Translation::langKey2},
};

// One expected entry. lang is the position in the table: 0 English, 1 French, 2 Russian, 3
// Spanish, 4 Portuguese, 5 German, 6 Italian. The comparison is by bytes, so a change of case,
// accent or blank in a table fails the case.
struct TextCase {
  const char* name;
  const LangTable* table;
  int lang;
  const char* expected;
};

// A few entries of every table, the first and the last language always among them.
const std::vector<TextCase> kTextCases = {
    {"m_level", &Translation::m_level, 0, "level"},
    {"m_level", &Translation::m_level, 1, "niveau"},
    {"m_level", &Translation::m_level, 2, "уровень"},
    {"m_level", &Translation::m_level, 6, "livello"},
    {"m_chooseLevel", &Translation::m_chooseLevel, 0, "choose level"},
    {"m_chooseLevel", &Translation::m_chooseLevel, 2, "выбери уровень"},
    {"m_chooseLevel", &Translation::m_chooseLevel, 3, "eligir el nivel"},
    {"m_chooseLevel", &Translation::m_chooseLevel, 6, "scegliere il livello"},
    {"m_solved", &Translation::m_solved, 0, "solved"},
    {"m_solved", &Translation::m_solved, 2, "найдено"},
    {"m_solved", &Translation::m_solved, 4, "resolvido"},
    {"m_solved", &Translation::m_solved, 6, "risolto"},
    {"m_of", &Translation::m_of, 0, "of"},
    {"m_of", &Translation::m_of, 3, "de"},
    {"m_of", &Translation::m_of, 5, "von"},
    {"m_of", &Translation::m_of, 6, "di"},
    {"m_play", &Translation::m_play, 0, "PLAY"},
    {"m_play", &Translation::m_play, 1, "JOUER"},
    {"m_play", &Translation::m_play, 4, "JOGAR"},
    {"m_play", &Translation::m_play, 6, "GIOCARE"},
    {"m_help", &Translation::m_help, 0, "HELP"},
    {"m_help", &Translation::m_help, 2, "ПОДСКАЗКА"},
    {"m_help", &Translation::m_help, 5, "HILFE"},
    {"m_help", &Translation::m_help, 6, "ASSISTENZA"},
    {"m_free", &Translation::m_free, 0, "free"},
    {"m_free", &Translation::m_free, 1, "gratuit"},
    {"m_free", &Translation::m_free, 2, "даром"},
    {"m_free", &Translation::m_free, 6, "gratis"},
    {"m_ok", &Translation::m_ok, 0, "ok"},
    {"m_ok", &Translation::m_ok, 2, "ок"},
    {"m_ok", &Translation::m_ok, 3, "ok"},
    {"m_ok", &Translation::m_ok, 6, "ok"},
    {"m_rules", &Translation::m_rules, 0, "RULES"},
    {"m_rules", &Translation::m_rules, 2, "ПРАВИЛА"},
    {"m_rules", &Translation::m_rules, 4, "REGRAS"},
    {"m_rules", &Translation::m_rules, 6, "REGOLAMENTO"},
    {"m_rate", &Translation::m_rate, 0, "RATE"},
    {"m_rate", &Translation::m_rate, 3, "CRITICAR"},
    {"m_rate", &Translation::m_rate, 5, "BEWERTEN"},
    {"m_rate", &Translation::m_rate, 6, "CRITICARE"},
    {"m_close", &Translation::m_close, 0, "CLOSE"},
    {"m_close", &Translation::m_close, 1, "FERMER"},
    {"m_close", &Translation::m_close, 4, "ENCERRAR"},
    {"m_close", &Translation::m_close, 6, "TERMINARE"},
    {"m_nxt", &Translation::m_nxt, 0, "NEXT"},
    {"m_nxt", &Translation::m_nxt, 2, "ДАЛЬШЕ"},
    {"m_nxt", &Translation::m_nxt, 5, "NÄCHSTE"},
    {"m_nxt", &Translation::m_nxt, 6, "CONTINUARE"},
    {"please_wait", &Translation::please_wait, 0, "please wait..."},
    {"please_wait", &Translation::please_wait, 1, "chargement en cours..."},
    {"please_wait", &Translation::please_wait, 2, "пожалуйста подождите..."},
    {"please_wait", &Translation::please_wait, 6, "attendere prego..."},
    {"m_reset", &Translation::m_reset, 0, "RESET"},
    {"m_reset", &Translation::m_reset, 2, "ОЧИСТИТЬ"},
    {"m_reset", &Translation::m_reset, 3, "RESET"},
    {"m_reset", &Translation::m_reset, 6, "RESET"},
    {"ourgame", &Translation::ourgame, 0, "OUR OTHER GAMES"},
    {"ourgame", &Translation::ourgame, 2, "ДРУГИЕ НАШИ ИГРЫ"},
    {"ourgame", &Translation::ourgame, 4, "NOSSOS OUTROS JOGOS"},
    {"ourgame", &Translation::ourgame, 6, "I NOSTRI ALTRI GIOCHI"},
    {"m_helpText", &Translation::m_helpText, 0,
     "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look."},
    {"m_helpText", &Translation::m_helpText, 3,
     "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en cualquier fotografía "
     "para verla más grande."},
    {"m_helpText", &Translation::m_helpText, 5,
     "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen Sie auf ein Foto, um es "
     "zu vergrößern."},
    {"m_helpText", &Translation::m_helpText, 6,
     "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per ingrandirla."},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart, 0, "If you like this game,\nplease rate it!"},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart, 1,
     "Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion!"},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart, 4, "Se você curte esse jogo, por favor avalie!"},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart, 6,
     "Se ti piace questo gioco,\nper favore dacci il tuo commento!"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 0, "All progress\nwill be erased!"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 2, "Все уровни\nбудут очищены!"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 5, "Alle Fortschritte werden gelöscht!"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 6, "Tutti i livelli saranno azzerati!"},
    {"language", &Translation::language, 0, "English"},
    {"language", &Translation::language, 1, "Français"},
    {"language", &Translation::language, 2, "Русский"},
    {"language", &Translation::language, 6, "Italiano"},
    {"langKey", &Translation::langKey, 0, "e:"},
    {"langKey", &Translation::langKey, 2, "r:"},
    {"langKey", &Translation::langKey, 3, "s:"},
    {"langKey", &Translation::langKey, 6, "i:"},
    {"langKey2", &Translation::langKey2, 0, "en:"},
    {"langKey2", &Translation::langKey2, 2, "ru:"},
    {"langKey2", &Translation::langKey2, 4, "pr:"},
    {"langKey2", &Translation::langKey2, 6, "it:"},
    // Accented and Cyrillic entries whose bytes are easy to get wrong.
    {"m_rules", &Translation::m_rules, 1, "RÈGLEMENTS"},
    {"m_nxt", &Translation::m_nxt, 4, "PRÓXIMO"},
    {"m_reset", &Translation::m_reset, 5, "ZURÜCKSTELLEN"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 1, "Tout progres\nsera effacé!"},
    {"m_eraseWarning", &Translation::m_eraseWarning, 3, "¡Todo progreso sera borrado!"},
    {"m_helpText", &Translation::m_helpText, 2,
     "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его увеличить."},
    {"m_rateInvitationStart", &Translation::m_rateInvitationStart, 2, "Если игра понравилась, напиши отзыв!"},
    {"language", &Translation::language, 3, "Español"},
    {"language", &Translation::language, 4, "Português"},
};

// Reads each entry by two routes, so a failure points to its cause: if both checks fail, the text
// in the table differs; if only the first fails, Text picked another entry.
TEST_F(TranslationTest, EntriesMatchTheirTexts) {
  for (const TextCase& c : kTextCases) {
    Translation::languageindex = c.lang;
    EXPECT_EQ(Translation::Text(*c.table), c.expected) << c.name << " at language " << c.lang;
    EXPECT_EQ((*c.table)[static_cast<std::size_t>(c.lang)], c.expected) << c.name << " at language " << c.lang;
  }
}

// The same texts by code point: precomposed accents, and Cyrillic letters that
// look like Latin ones.
TEST_F(TranslationTest, CodePointsOfLookAlikeAndAccentedLetters) {
  // The expected text is UTF-16 with escapes for letters outside ASCII, so letters that look the
  // same on screen differ in the source: Russian m_ok is U+043E U+043A, English m_ok is plain o
  // and k.
  struct Case {
    const char* name;
    const LangTable* table;
    int lang;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"m_ok", &Translation::m_ok, 2, u"\u043E\u043A"},
      {"m_ok", &Translation::m_ok, 0, u"ok"},
      {"m_rules", &Translation::m_rules, 1, u"R\u00C8GLEMENTS"},
      {"m_nxt", &Translation::m_nxt, 5, u"N\u00C4CHSTE"},
      {"m_close", &Translation::m_close, 2, u"\u0417\u0410\u041A\u0420\u042B\u0422\u042C"},
      {"m_of", &Translation::m_of, 2, u"\u0438\u0437"},
      {"m_eraseWarning", &Translation::m_eraseWarning, 1, u"Tout progres\nsera effac\u00E9!"},
      {"language", &Translation::language, 1, u"Fran\u00E7ais"},
      {"language", &Translation::language, 2, u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
  };
  for (const Case& c : cases) {
    // The tables hold UTF-8, so the entry is converted first. An accent stored as a letter plus a
    // combining mark would come out one unit longer and fail: È must be the single U+00C8, not E
    // followed by U+0300.
    EXPECT_EQ(platform::ToUtf16((*c.table)[static_cast<std::size_t>(c.lang)]), c.expected)
        << c.name << " at language " << c.lang;
  }
}

// Seven filled entries in every table: a table written with too few texts
// would leave the last languages empty.
TEST_F(TranslationTest, EveryTableHasSevenNonEmptyEntries) {
  EXPECT_EQ(kAllTables.size(), 21u);
  for (const NamedTable& t : kAllTables) {
    // ASSERT leaves the whole test at the first table of another size, while the EXPECT checks
    // below carry on to the next entry.
    ASSERT_EQ(t.table->size(), 7u) << t.name;
    for (std::size_t lang = 0; lang < t.table->size(); ++lang) {
      const std::string& text = (*t.table)[lang];
      EXPECT_FALSE(text.empty()) << t.name << " at language " << lang;
      // The literal is a single backslash. Finding one means an escape was doubled, so that a line
      // break would show as a backslash and an n.
      EXPECT_EQ(text.find('\\'), std::string::npos) << t.name << " at language " << lang << ": an escape left as text";
      // Trim works on UTF-16, hence the way there and back. The bytes must return unchanged, so
      // this also fails for a text that the conversion itself alters.
      EXPECT_EQ(platform::ToUtf8(platform::Trim(platform::ToUtf16(text))), text)
          << t.name << " at language " << lang << ": white space at an end";
    }
  }
}

// Compares addresses, not texts. m_reset holds RESET at 0, 1, 3 and 6, and there a wrong index
// would pass a comparison by value. It also holds Text to returning the table's own entry by
// reference.
TEST_F(TranslationTest, TextFollowsTheCurrentLanguage) {
  for (int lang = 0; lang < 7; ++lang) {
    Translation::languageindex = lang;
    for (const NamedTable& t : kAllTables) {
      EXPECT_EQ(&Translation::Text(*t.table), &(*t.table)[static_cast<std::size_t>(lang)]) << t.name << " " << lang;
    }
  }
}

// A cleared language (-1) or any other index outside the table reads the
// first entry instead of memory past the table.
TEST_F(TranslationTest, TextOutsideTheLanguagesReadsTheFirstEntry) {
  for (int lang : {-1, -7, 7, 100}) {
    Translation::languageindex = lang;
    EXPECT_EQ(Translation::Text(Translation::m_level), "level") << lang;
    EXPECT_EQ(Translation::Text(Translation::m_helpText), Translation::m_helpText[0]) << lang;
  }
}

// The language every per-language table and record list is read at: the
// index itself inside 0..6, none for a cleared language or anything else.
TEST_F(TranslationTest, LanguageIsKnownOnlyInsideTheSeven) {
  struct Case {
    int index;
    std::optional<std::size_t> language;
  };
  // Both edges, 0 and 6, and their outer neighbours, -1 and 7, are here, so a limit off by one
  // fails. Text falls back to entry 0 for a bad index, but Language gives an empty optional, which
  // lets a caller tell English from no language.
  const Case cases[] = {{0, 0}, {2, 2}, {6, 6}, {-1, std::nullopt}, {7, std::nullopt},
                        {-100, std::nullopt}, {1000, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Translation::languageindex = c.index;
    EXPECT_EQ(Translation::Language(), c.language);
  }
}

TEST_F(TranslationTest, ProgressLineWords) {
  struct Case {
    int lang;
    const char* solved;
    const char* of;
  };
  // French and German m_solved, and French m_of, are not among kTextCases, so these rows add to
  // that list.
  const std::vector<Case> cases = {
      {0, "solved", "of"}, {1, "mot", "de"}, {2, "найдено", "из"}, {5, "gelöst", "von"}, {6, "risolto", "di"},
  };
  for (const Case& c : cases) {
    Translation::languageindex = c.lang;
    EXPECT_EQ(Translation::Text(Translation::m_solved), c.solved) << c.lang;
    EXPECT_EQ(Translation::Text(Translation::m_of), c.of) << c.lang;
  }
}

TEST_F(TranslationTest, ConfirmingButtonsShowOkInCapitals) {
  for (int lang = 0; lang < 7; ++lang) {
    Translation::languageindex = lang;
    // m_ok is stored in lower case and raised here. ToUpper must work beyond ASCII: Russian U+043E
    // U+043A has to become U+041E U+041A, which looks like Latin OK but is not equal to it.
    const std::u16string upper = platform::ToUtf16(platform::ToUpper(Translation::Text(Translation::m_ok)));
    EXPECT_EQ(upper, lang == 2 ? u"\u041E\u041A" : u"OK") << lang;
  }
}

TEST_F(TranslationTest, ResetButtonCaptions) {
  // One caption per language, in index order. The loop reads this list without a bounds check, so
  // it must keep seven entries.
  const std::vector<std::string> expected = {"RESET",   "RESET",         "ОЧИСТИТЬ", "RESET",
                                             "RESETAR", "ZURÜCKSTELLEN", "RESET"};
  for (int lang = 0; lang < 7; ++lang) {
    Translation::languageindex = lang;
    EXPECT_EQ(Translation::Text(Translation::m_reset), expected[static_cast<std::size_t>(lang)]) << lang;
  }
}

// Where the long texts break into lines.
TEST_F(TranslationTest, LineBreaksOfTheLongTexts) {
  // Counts matches that do not overlap, since each search starts after the whole of the last
  // match. part must not be empty, or the search would stay at the same place and never end.
  auto count = [](const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
    return n;
  };
  for (std::size_t lang = 0; lang < 7; ++lang) {
    // The rules: one empty line before the last sentence, no other break.
    const std::string& rules = Translation::m_helpText[lang];
    EXPECT_EQ(count(rules, "\n"), 2) << lang;
    const std::size_t gap = rules.find("\n\n");
    // Has to stop the test on a miss: gap is a position in the next two checks, and npos would
    // send rules[gap - 1] far past the text.
    ASSERT_NE(gap, std::string::npos) << lang;
    EXPECT_EQ(rules[gap - 1], '.') << lang;
    // gap + 2 steps over the two line feeds. The first full stop after them must be the last
    // character, so what follows the empty line is one sentence that ends the text.
    EXPECT_EQ(rules.find('.', gap + 2), rules.size() - 1) << lang;

    // The invitation to rate breaks right after its first comma in English,
    // French and Italian only.
    const std::string& invite = Translation::m_rateInvitationStart[lang];
    if (lang == 0 || lang == 1 || lang == 6) {
      EXPECT_EQ(count(invite, "\n"), 1) << lang;
      // Equal positions mean that the comma before the break is the first one. In English both
      // searches give 21, the place of the comma after "game".
      EXPECT_EQ(invite.find(",\n"), invite.find(',')) << lang;
    } else {
      EXPECT_EQ(count(invite, "\n"), 0) << lang;
    }

    // The reset warning breaks after its second word in English, French and
    // Russian only.
    const std::string& warning = Translation::m_eraseWarning[lang];
    if (lang <= 2) {
      // ASSERT, because without a line feed substr would take the whole text as the first line.
      ASSERT_EQ(count(warning, "\n"), 1) << lang;
      const std::string firstLine = warning.substr(0, warning.find('\n'));
      EXPECT_EQ(count(firstLine, " "), 1) << lang;
    } else {
      EXPECT_EQ(count(warning, "\n"), 0) << lang;
    }
  }
}

// The nearest float to n/255 for each channel of both colour tables.
TEST_F(TranslationTest, ColourPairs) {
  // Channels of one colour number as 0 to 255, in the order red, green, blue. Alpha is not listed,
  // as check expects 1 for each colour.
  struct Pair {
    int fill[3];
    int outline[3];
  };
  // Row i belongs to entry i of both tables, fill for fullImCol and outline for borderImCol, so
  // reordering one table alone fails.
  const Pair pairs[8] = {
      {{255, 121, 231}, {209, 0, 177}}, {{107, 117, 255}, {16, 51, 255}}, {{255, 117, 107}, {255, 28, 16}},
      {{255, 103, 21}, {176, 32, 0}},   {{11, 210, 22}, {0, 135, 13}},    {{182, 109, 243}, {138, 5, 191}},
      {{9, 199, 251}, {0, 150, 255}},   {{255, 244, 52}, {195, 180, 0}},
  };
  // The double 255.0 matters: an integer division would give 0 for each n from 0 to 254. Results
  // are compared exactly, so a table entry rounded to a few decimals fails.
  auto nearest = [](int n) { return static_cast<float>(n / 255.0); };
  // n is a reference to an array of exactly three, so a list of another length does not compile.
  // Table and index go into the message because the same four checks serve 16 colours.
  auto check = [&](const platform::Color& c, const int(&n)[3], const char* table, int i) {
    EXPECT_EQ(c.r, nearest(n[0])) << table << "[" << i << "].r";
    EXPECT_EQ(c.g, nearest(n[1])) << table << "[" << i << "].g";
    EXPECT_EQ(c.b, nearest(n[2])) << table << "[" << i << "].b";
    EXPECT_EQ(c.a, 1.0f) << table << "[" << i << "].a";
  };
  // Both sizes are settled before the loop, which reads entries 0 to 7 without a bounds check.
  ASSERT_EQ(Translation::fullImCol.size(), 8u);
  ASSERT_EQ(Translation::borderImCol.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    check(Translation::fullImCol[static_cast<std::size_t>(i)], pairs[i].fill, "fullImCol", i);
    check(Translation::borderImCol[static_cast<std::size_t>(i)], pairs[i].outline, "borderImCol", i);
  }
}

// The two worked examples, also against their decimal forms.
TEST_F(TranslationTest, ColourExamples) {
  const platform::Color fill0 = Translation::fullImCol[0];
  EXPECT_EQ(fill0.r, 1.0f);
  EXPECT_EQ(fill0.g, static_cast<float>(121 / 255.0));
  EXPECT_EQ(fill0.b, static_cast<float>(231 / 255.0));
  EXPECT_EQ(fill0.a, 1.0f);
  // Seven decimals are off by up to 5e-8, and the nearest float below 1 adds at most about 3e-8.
  // The tolerance of 1e-7 covers both, while the next channel value lies about 4e-3 away.
  EXPECT_NEAR(fill0.g, 0.4745098, 1e-7);
  EXPECT_NEAR(fill0.b, 0.9058824, 1e-7);

  const platform::Color outline3 = Translation::borderImCol[3];
  EXPECT_EQ(outline3.r, static_cast<float>(176 / 255.0));
  EXPECT_EQ(outline3.g, static_cast<float>(32 / 255.0));
  EXPECT_EQ(outline3.b, 0.0f);
  EXPECT_EQ(outline3.a, 1.0f);
  EXPECT_NEAR(outline3.r, 0.6901961, 1e-7);
  EXPECT_NEAR(outline3.g, 0.1254902, 1e-7);
}

TEST_F(TranslationTest, CoinAndPriceTables) {
  // Sixteen entries for levels 0 to 15: one 3, two 4s, three 5s, four 6s and six 7s. The extra
  // parentheses keep the macro from taking the commas in the braces for more arguments.
  EXPECT_EQ(Translation::m_points, (std::vector<int>{3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(Translation::smallcoi, std::vector<int>{60});
  EXPECT_EQ(Translation::bigcoi, std::vector<int>{150});
}

TEST_F(TranslationTest, CoinsPerSolvedWordByLevel) {
  struct Case {
    int level;
    int coins;
  };
  // 0 and 1, 2 and 3, 5 and 6, 9 and 10 stand on either side of a step in m_points. 15 is its last
  // index; 16 and 40 lie past it and still give 7, and -1 gives the first entry, 3.
  const std::vector<Case> cases = {
      {0, 3}, {1, 4}, {2, 4}, {3, 5}, {5, 5}, {6, 6}, {9, 6}, {10, 7}, {15, 7}, {16, 7}, {40, 7}, {-1, 3},
  };
  for (const Case& c : cases) {
    Translation::LevelIndex = c.level;
    EXPECT_EQ(Translation::ByLevel(Translation::m_points), c.coins) << "level " << c.level;
  }
}

TEST_F(TranslationTest, HintPricesAtEveryLevel) {
  // smallcoi and bigcoi have a single entry, so level 0 reads it directly and levels 1 to 40
  // depend on ByLevel stopping at the last entry.
  for (int level = 0; level <= 40; ++level) {
    Translation::LevelIndex = level;
    EXPECT_EQ(Translation::ByLevel(Translation::smallcoi), 60) << "level " << level;
    EXPECT_EQ(Translation::ByLevel(Translation::bigcoi), 150) << "level " << level;
  }
}

// A longer table by level is read at the level, and at its last entry past it.
TEST_F(TranslationTest, TableByLevelUsesItsLastEntryPastTheEnd) {
  // Three different values show which entry was read. In m_points the 7 repeats at the end, so a
  // lookup stopping one entry early would go unnoticed there.
  const std::vector<int> table = {10, 20, 30};
  const std::vector<std::pair<int, int>> cases = {{-5, 10}, {0, 10}, {1, 20}, {2, 30}, {3, 30}, {1000, 30}};
  for (const auto& [level, value] : cases) {
    Translation::LevelIndex = level;
    EXPECT_EQ(Translation::ByLevel(table), value) << "level " << level;
  }
}

// Runs in a process of its own under ctest, before anything touches the state.
TEST(TranslationFreshStart, SharedStateStartsEmpty) {
  // A plain TEST has no fixture to reset anything first. In a shared process these checks see what
  // earlier cases left behind.
  EXPECT_EQ(Translation::languageindex, 0);
  EXPECT_EQ(Translation::LevelIndex, 0);
  EXPECT_EQ(Translation::colind, 0);
  EXPECT_EQ(Translation::hintindex, 0);
  EXPECT_EQ(Translation::imageindex, -1);
  EXPECT_TRUE(Translation::sprite_asset.empty());
  EXPECT_TRUE(Translation::text_asset.empty());
  EXPECT_EQ(Translation::adInitializerCounter, 0);
  EXPECT_FALSE(Translation::adInitializer);
}

}  // namespace
