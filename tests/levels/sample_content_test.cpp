// The sample content: its sources follow the rules of a level author's
// folder (checked on the real sources, and on small folders made here that
// break one rule each), and the levels and packs the build makes from them
// open through the game's own loading path and level list.

#include <gtest/gtest.h>

#include "content_rules.h"
#include "levels/LevelList.h"
#include "levels/LoadFromFileExample.h"
#include "levels_support.h"
#include "screens/PlaySceneSettings.h"

namespace {

namespace fs = std::filesystem;
using content_rules::Sources;

// Words per level of the sample game: short levels first, then full boards.
std::vector<int> SampleSizes() {
  // The index is the level number: Level_0 has 10 words and Level_3 has 18. The resize keeps those
  // four and adds 21 more levels of 20 words, giving 25 in all, so a change in the number of
  // sample levels has to be made here too.
  std::vector<int> sizes = {10, 12, 15, 18};
  sizes.resize(25, 20);
  return sizes;
}

// Makes one message of a list of problems, a line each, and stops at 60 so that a badly broken
// folder stays readable. With 75 problems it prints the first 60 and then "... and 15 more".
std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (size_t i = 0; i < problems.size() && i < 60; ++i) out += problems[i] + "\n";
  if (problems.size() > 60) out += "... and " + std::to_string(problems.size() - 60) + " more\n";
  return out;
}

// The plain words of a source level, by language and word number.
std::vector<std::array<std::string, 7>> SourceWords(const std::string& content, int level) {
  std::vector<std::array<std::string, 7>> out;
  const std::string folder = content + "/Resources/Level_" + std::to_string(level) + "/text/";
  // Files are probed from 1.txt up to the first missing number, so a gap ends the list and word n
  // always sits at index n - 1.
  for (int i = 1; platform::Files::FileExists(folder + std::to_string(i) + ".txt"); ++i) {
    std::array<std::string, 7> words;
    std::stringstream in(*content_rules::ReadText(folder + std::to_string(i) + ".txt"));
    std::string line;
    // Each line loses its tag up to the first colon: in "e:apple" the colon is at 1, so the word
    // starts at 2. A line without a colon is kept whole, because npos + 1 wraps to 0. When the
    // file has fewer than seven lines, the remaining words stay empty.
    for (auto& w : words)
      if (std::getline(in, line)) w = line.substr(line.find(':') + 1);
    out.push_back(words);
  }
  return out;
}

// Counts the folders from Level_0 up to the first missing one, so the result is also the first
// level number without sources.
int SourceLevels(const std::string& content) {
  int n = 0;
  while (platform::Files::DirectoryExists(content + "/Resources/Level_" + std::to_string(n))) ++n;
  return n;
}

// The check runs on the real sources with the sizes above, and the failure message carries the
// problems found, so an author can mend many in one go.
TEST(SampleContent, TheSourcesFollowTheRules) {
  const auto problems =
      content_rules::Check({PICWORDS_CONTENT_DIR, PICWORDS_ARTWORK_DIR, PICWORDS_CLDR_ANNOTATIONS, SampleSizes()});
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
}

// Compares what the game's loader reads from the built packs with the words read straight from the
// source text files. The number of levels is asserted to be above zero first, since with none the
// loop would pass without checking anything.
TEST(SampleContent, EveryLevelOfTheSourcesOpensFromTheBuiltPacks) {
  const int levels = SourceLevels(PICWORDS_CONTENT_DIR);
  ASSERT_GT(levels, 0);
  LoadFromFileExample load;
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("Level_" + std::to_string(level));
    const auto words = SourceWords(PICWORDS_CONTENT_DIR, level);
    auto bundle =
        platform::OpenContentBundle(ContentPack::BundleFile(PICWORDS_SAMPLE_DATA, ContentPack::PackNumber(level)));
    ASSERT_TRUE(bundle);
    const auto texts = load.LoadBundles_WordText(bundle.get(), level);
    const auto pictures = load.LoadBundles(bundle.get(), level);
    // Both sizes must match before the loop below, which uses one index for the texts and the
    // pictures and looks up the source words by number.
    ASSERT_EQ(texts.size(), words.size());
    ASSERT_EQ(pictures.size(), words.size());
    // In probe order, each file gives each language its one word.
    for (size_t k = 0; k < texts.size(); ++k) {
      // The loader's order need not be the numeric one, so the source word is found by the number
      // in the file's name and not by k: a text named "3" is compared with words[2].
      const size_t number = static_cast<size_t>(std::stoi(texts[k].name));
      EXPECT_EQ(pictures[k]->name, texts[k].name);
      EXPECT_EQ(pictures[k]->width, 368);
      EXPECT_EQ(pictures[k]->height, 368);
      for (size_t lang = 0; lang < 7; ++lang) {
        // A word is looked up under either of the language's two keys. The result is compared with
        // the source line at the same index, so the order of the game's languages has to match the
        // order of the lines in a source file.
        const auto got = WordFiles::WordsOfItem(texts[k].text, platform::ToUtf16(Translation::langKey[lang]),
                                                platform::ToUtf16(Translation::langKey2[lang]));
        ASSERT_EQ(got.size(), 1u) << texts[k].name << " " << Translation::langKey[lang];
        EXPECT_EQ(platform::ToUtf8(got[0]), words[number - 1][lang]);
      }
    }
  }
  // The number levels is already the first one without sources, and this looks four further on:
  // the build must not have left a pack there.
  EXPECT_FALSE(fs::exists(ContentPack::BundleFile(PICWORDS_SAMPLE_DATA, ContentPack::PackNumber(levels + 4))));
}

// Runs the real screens on the built sample data and holds both of them to the number of source
// folders, so a level lost by the build or by the level list shows up here.
TEST(SampleContent, TheLevelChoiceAndTheMenuListEveryLevelWithItsThumbnail) {
  const int levels = SourceLevels(PICWORDS_CONTENT_DIR);
  platform::HeadlessOptions options;
  options.dataFolder = PICWORDS_SAMPLE_DATA;
  lv::Session s(options);
  LevelBuild* b = s.OpenLevelChoice();
  EXPECT_EQ(b->colIndex, levels);
  ASSERT_EQ(b->levelsList.size(), static_cast<size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    const auto& thumb = lv::Session::Proto(s.Entry(i))->fullImage->picture;
    ASSERT_TRUE(thumb) << i;
    EXPECT_EQ(thumb->width, 120) << i;  // drawn from the level's picture, not the stand-in card
  }
  // The menu offers the reset once every level of the content is done.
  s.h.Open(screens::kMenu);
  EXPECT_EQ(s.h.FindAny("Menu")->Own<PlaySceneSettings>()->indexLevel, levels);
}

// A small content folder that keeps every rule: two levels of two and three
// words, artwork files for their stems, CLDR annotations for them, and the
// review lines of the words that differ from their CLDR names.
struct Fixture {
  // Must stay declared before sources, whose paths are built from it: members are initialised in
  // the order of their declaration.
  std::string root = platform::MakeTempFolder("picwords-content-");
  // The sizes {2, 3} match the entries below, two words in Level_0 and three in Level_1. An entry
  // added or removed needs its size changed as well.
  Sources sources{root + "/content", root + "/artwork", root + "/cldr", {2, 3}};
  struct Entry {
    int level, number;
    std::array<std::string, 7> words;
    std::string stem;
  };
  // The seven words follow the order of content_rules::kTags, which is e, f, r, s, p, g, i. The
  // same index picks the language in the CLDR names below.
  std::vector<Entry> entries = {
      {0, 1, {"apple", "pomme", "яблоко", "manzana", "maçã", "Apfel", "mela"}, "1f34e"},
      {0, 2, {"cat", "chat", "кошка", "gato", "gato", "Katze", "gatto"}, "1f408"},
      {1, 1, {"dog", "chien", "собака", "perro", "cão", "Hund", "cane"}, "1f415"},
      {1, 2, {"sun", "soleil", "солнце", "sol", "sol", "Sonne", "sole"}, "2600-fe0f"},
      {1, 3, {"flag", "drapeau", "флаг", "bandera", "bandeira", "Flagge", "bandiera"}, "1f1e9-1f1ea"},
  };
  // CLDR's names: the apple is "red apple" in every language but Russian;
  // the flag has its country's name.
  std::map<std::string, std::array<std::string, 7>> cldr = {
      {"\xF0\x9F\x8D\x8E", {"red apple", "pomme rouge", "яблоко", "manzana roja", "maçã vermelha", "roter Apfel", "mela rossa"}},
      {"\xF0\x9F\x90\x88", {"cat", "chat", "кошка", "gato", "gato", "Katze", "gatto"}},
      {"\xF0\x9F\x90\x95", {"dog", "chien", "собака", "perro", "cachorro", "Hund", "cane"}},
      {"\xE2\x98\x80\xEF\xB8\x8F", {"sun", "soleil", "солнце", "sol", "sol", "Sonne", "sole"}},
      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {"flag: Germany", "drapeau : Allemagne", "флаг: Германия", "Bandera: Alemania", "bandeira: Alemanha", "Flagge: Deutschland", "bandiera: Germania"}},
  };
  std::map<int, std::vector<std::string>> review = {
      {0,
       {"e\t1\tapple\tred apple\teveryday word; the colour is not part of the name",
        "f\t1\tpomme\tpomme rouge\teveryday word", "s\t1\tmanzana\tmanzana roja\teveryday word",
        "p\t1\tmaçã\tmaçã vermelha\teveryday word", "g\t1\tApfel\troter Apfel\teveryday word",
        "i\t1\tmela\tmela rossa\teveryday word"}},
      {1,
       {"p\t1\tcão\tcachorro\tthe word of Portugal", "e\t3\tflag\tflag: Germany\tthe thing, not the country",
        "f\t3\tdrapeau\tdrapeau : Allemagne\tthe thing", "r\t3\tфлаг\tфлаг: Германия\tthe thing",
        "s\t3\tbandera\tBandera: Alemania\tthe thing", "p\t3\tbandeira\tbandeira: Alemanha\tthe thing",
        "g\t3\tFlagge\tFlagge: Deutschland\tthe thing", "i\t3\tbandiera\tbandiera: Germania\tthe thing"}},
  };

  ~Fixture() {
    std::error_code ec;
    // The error code overload reports a failed removal in ec instead of throwing, as an exception
    // must not leave a destructor.
    fs::remove_all(root, ec);
  }
  std::string Level(int n) const { return sources.content + "/Resources/Level_" + std::to_string(n); }
  std::string WordFile(int level, int number) const {
    return Level(level) + "/text/" + std::to_string(number) + ".txt";
  }
  // Builds the text of a word file, one "tag:word" line per language, such as "e:apple". It is
  // static and takes the words as they are, so a case can take the correct text and spoil it.
  static std::string Lines(const std::array<std::string, 7>& words) {
    std::string out;
    for (size_t i = 0; i < 7; ++i) out += std::string(content_rules::kTags[i]) + ":" + words[i] + "\n";
    return out;
  }
  // Writes the folder from the members as they stand now, so changes to entries, sizes or review
  // have to come before this call, and damage to the files themselves after it.
  void Write() const {
    for (const Entry& e : entries) {
      lv::WriteFile(WordFile(e.level, e.number), lv::Text(Lines(e.words)));
      lv::WriteFile(Level(e.level) + "/picture/" + std::to_string(e.number) + ".txt", lv::Text(e.stem + "\n"));
      // The artwork file is made from the entry's own stem, so a changed stem gets its file too. A
      // case that wants a stem without artwork has to remove the file after writing.
      lv::WriteFile(sources.artwork + "/" + e.stem + ".svg", lv::Text("<svg/>"));
    }
    for (size_t lang = 0; lang < 7; ++lang) {
      std::string xml = "<ldml>\n<annotations>\n";
      for (const auto& [emoji, names] : cldr) {
        // The keyword line has no type="tts" and stands before the name. A checker that took it
        // for the name would find "one | two" in place of each word's CLDR name, and the untouched
        // fixture would no longer pass.
        xml += "<annotation cp=\"" + emoji + "\">one | two</annotation>\n";
        xml += "<annotation cp=\"" + emoji + "\" type=\"tts\">" + names[lang] + "</annotation>\n";
      }
      lv::WriteFile(sources.cldr + "/" + content_rules::kCldrFiles[lang] + ".xml", lv::Text(xml + "</annotations>\n"));
    }
    for (const auto& [level, lines] : review) {
      std::string tsv;
      for (const auto& l : lines) tsv += l + "\n";
      lv::WriteFile(sources.content + "/review/Level_" + std::to_string(level) + ".tsv", lv::Text(tsv));
    }
  }
  // Gives a reference into entries, so a case can change a word or stem in place. An unknown level
  // or number throws, which fails the test instead of leaving the fixture unchanged.
  Entry& At(int level, int number) {
    for (Entry& e : entries)
      if (e.level == level && e.number == number) return e;
    throw std::out_of_range("no such entry");
  }
};

// The baseline for the broken cases: they start from this same fixture, so a problem found there
// comes from the case's own change.
TEST(ContentRules, ASmallFolderThatKeepsEveryRulePasses) {
  Fixture f;
  f.Write();
  const auto problems = content_rules::Check(f.sources);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Breaks the passing fixture in one way per case and looks for the expected words among the
// problems found.
TEST(ContentRules, EachBrokenRuleIsFoundAndNamesItsFile) {
  struct Case {
    std::string name;
    std::function<void(Fixture&)> before;  // changes the fixture before it is written
    std::function<void(Fixture&)> after;   // spoils the written folder
    std::string said;
  };
  auto nothing = [](Fixture&) {};
  // Replaces the text of word 2 in Level_1, for damage to the bytes or lines that changing an
  // entry's words could not produce.
  auto rewrite = [](Fixture& f, const std::string& text) { lv::WriteFile(f.WordFile(1, 2), lv::Text(text)); };
  const std::string sun = "sun";
  // Some cases rest on the fixture's other words: "Chien" repeats the "chien" of the same level
  // and "Apple" the "apple" of Level_0, so capitals must not hide a repeat. Changing cão to
  // "cachorro" makes the word equal to its CLDR name, which leaves its review line stale.
  const std::vector<Case> cases = {
      {"byte-order mark", nothing,
       [&](Fixture& f) { rewrite(f, "\xEF\xBB\xBF" + Fixture::Lines(f.At(1, 2).words)); }, "byte-order mark"},
      {"CR LF line ends", nothing,
       [&](Fixture& f) {
         std::string text = Fixture::Lines(f.At(1, 2).words);
         // Inserting the carriage return moves the newline one place on, so the search goes on two
         // places later. In "e:sun\n" the newline is at 5, moves to 6, and the search resumes at
         // 7; a step of one would find the same newline for ever.
         for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
         rewrite(f, text);
       },
       "carriage return"},
      {"not UTF-8", nothing, [&](Fixture& f) { rewrite(f, "e:sun\nf:sol\xE9il\nr:x\ns:x\np:x\ng:x\ni:x\n"); },
       "is not UTF-8"},
      {"a language missing", nothing, [&](Fixture& f) { rewrite(f, "e:sun\nf:soleil\nr:солнце\ns:sol\np:sol\ng:Sonne\n"); },
       "has 6 lines, expected 7"},
      {"lines out of order", nothing,
       [&](Fixture& f) { rewrite(f, "e:sun\nf:soleil\nr:солнце\ns:sol\ng:Sonne\np:sol\ni:sole\n"); },
       "line 5 is not tagged p:"},
      {"a long tag", nothing,
       [&](Fixture& f) { rewrite(f, "e:sun\nf:soleil\nr:солнце\ns:sol\np:sol\nge:Sonne\ni:sole\n"); },
       "line 6 is not tagged g:"},
      {"an empty word", [](Fixture& f) { f.At(1, 2).words[6] = ""; }, nothing, "the i: word \"\" is empty"},
      {"a space", [](Fixture& f) { f.At(1, 2).words[0] = "sun hat"; }, nothing, "not a letter"},
      {"a digit", [](Fixture& f) { f.At(1, 2).words[3] = "sol2"; }, nothing, "not a letter"},
      {"a hyphen", [](Fixture& f) { f.At(1, 2).words[1] = "porte-soleil"; }, nothing, "not a letter"},
      {"a full stop", [](Fixture& f) { f.At(1, 2).words[2] = "солнце."; }, nothing, "not a letter"},
      {"13 code units", [](Fixture& f) { f.At(1, 2).words[5] = "Sonnenschirme"; }, nothing,
       "has 13 code units, more than 12"},
      {"a word twice in a level", [](Fixture& f) { f.At(1, 2).words[1] = "Chien"; }, nothing,
       "the f: word \"Chien\" repeats"},
      {"an English word twice in the game", [](Fixture& f) { f.At(1, 2).words[0] = "Apple"; }, nothing,
       "the English word \"Apple\" is also in"},
      {"a stem without artwork", nothing,
       [](Fixture& f) { fs::remove(f.sources.artwork + "/2600-fe0f.svg"); }, "2600-fe0f names no artwork file"},
      {"a stem that is no stem", [](Fixture& f) { f.At(1, 2).stem = "../sun"; }, nothing,
       "is not one line holding an artwork file stem"},
      {"a word without its picture", nothing, [](Fixture& f) { fs::remove(f.Level(1) + "/picture/2.txt"); },
       "text/2.txt has no picture/2.txt"},
      {"a picture without its word", nothing,
       [](Fixture& f) { lv::WriteFile(f.Level(1) + "/picture/4.txt", lv::Text("1f415\n")); },
       "picture/4.txt has no text/4.txt"},
      {"a level of the wrong size", [](Fixture& f) { f.sources.sizes = {2, 4}; }, nothing,
       "Level_1 has 3 words, expected 4"},
      {"a gap in the word numbers", nothing,
       [](Fixture& f) {
         // The word and its picture move together, so each still has its partner and only the
         // numbering is broken: three words, numbered 1, 3 and 5.
         fs::rename(f.WordFile(1, 2), f.WordFile(1, 5));
         fs::rename(f.Level(1) + "/picture/2.txt", f.Level(1) + "/picture/5.txt");
       },
       "are not numbered 1 to 3"},
      {"a stray file", nothing, [](Fixture& f) { lv::WriteFile(f.Level(0) + "/text/01.txt", lv::Text("")); },
       "01.txt is not a word number's file"},
      {"a missing level", nothing, [](Fixture& f) { fs::rename(f.Level(1), f.Level(2)); }, "Level_2 comes after"},
      {"no review line", [](Fixture& f) { f.At(1, 2).words[0] = "sunshine"; }, nothing,
       "the e: word \"sunshine\" differs from its CLDR name \"sun\" and needs a line"},
      {"a stale review line", [](Fixture& f) { f.At(1, 1).words[4] = "cachorro"; }, nothing,
       "the line for p 1 is stale"},
      {"a review line with the wrong CLDR name",
       [](Fixture& f) { f.review[0][0] = "e\t1\tapple\tapple\teveryday word"; }, nothing,
       "gives the CLDR name \"apple\", CLDR says \"red apple\""},
      {"a review line without a reason", [](Fixture& f) { f.review[0][1] = "f\t1\tpomme\tpomme rouge\t"; },
       nothing, "line 2 gives no reason"},
      {"a review line of another shape", [](Fixture& f) { f.review[0].push_back("x\t1\tapple"); }, nothing,
       "line 7 is not <tag>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new fixture in its own temporary folder, so no damage carries over to the
    // next.
    Fixture f;
    c.before(f);
    f.Write();
    c.after(f);
    const auto problems = content_rules::Check(f.sources);
    bool found = false;
    // One problem holding the expected text is enough. A single change may break several rules at
    // once, as "sun hat" has a space and also differs from its CLDR name, so other problems are
    // allowed.
    for (const auto& p : problems) found = found || p.find(c.said) != std::string::npos;
    EXPECT_TRUE(found) << "wanted: " << c.said << "\ngot:\n" << Joined(problems);
  }
}

}  // namespace
