// Word files: scrambling, the line rules, the tag rules and the cutting of a
// word into tile pieces.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/text.h"

namespace {

using Words = std::vector<std::u16string>;

struct Tags {
  std::u16string shortTag, longTag;
};
// A short tag can also be the tail of another language's long tag: "e:" ends "ge:", "r:" ends
// "fr:" and "pr:", and "p:" ends "sp:". The long-tag cases below follow from this.
const Tags English{u"e:", u"en:"}, French{u"f:", u"fr:"}, Russian{u"r:", u"ru:"}, Portuguese{u"p:", u"pr:"},
    German{u"g:", u"ge:"};

// A word file as the scrambling tool leaves it: scrambled, then UTF-8.
std::string Scrambled(const std::u16string& plain, std::uint16_t key = WordFiles::kScramblingKey) {
  // Same order as the tool: the key is applied to UTF-16 units, and the result is then encoded.
  // Passing another key makes a file the reader cannot unscramble.
  return platform::ToUtf8(StartOperation::Preobras(plain, key));
}

std::u16string Replace(std::u16string text, const std::u16string& from, const std::u16string& to) {
  // Moving on by to.size() skips the text just put in. Otherwise turning "\n" into "\r\n" would
  // find its own line feed again and never end. from must not be empty, for the same reason.
  for (size_t pos = 0; (pos = text.find(from, pos)) != std::u16string::npos; pos += to.size())
    text.replace(pos, from.size(), to);
  return text;
}

// Seven lines is the least that gets cut at line feeds. With six, as in kSixLf, the text is cut at
// carriage returns instead, and without any it stays one line.
const std::u16string kSevenLf = u"e:one\ne:two\ne:three\ne:four\ne:five\ne:six\ne:seven";
const std::u16string kSixLf = u"e:one\ne:two\ne:three\ne:four\ne:five\ne:six";
const std::u16string kShortTagged = u"e:apple\nf:pomme\nr:яблоко\ns:manzana\np:maçã\ng:Apfel\ni:mela";
const std::u16string kLongTagged = u"en:apple\nfr:pomme\nru:яблоко\nsp:manzana\npr:maçã\nge:Apfel\nit:mela";
const Words kOneToSeven{u"one", u"two", u"three", u"four", u"five", u"six", u"seven"};

struct WordFileCase {
  const char* name;
  std::u16string plain;
  Tags tags;
  Words words;
  std::uint16_t key = WordFiles::kScramblingKey;
};

TEST(WordFiles, ReadsTheWordsOfAScrambledFileByTheLineAndTagRules) {
  // A line counts if it contains the tag anywhere. "ge:Apfel" contains "e:", and removing it
  // leaves "gApfel" for English. A line with both tags gives two words: "e: en:St. Louis." yields
  // "en:St Louis" with the short tag removed, then "St Louis" with both removed. A tag with
  // nothing after it still gives an empty word, while a file without the tag gives none.
  const std::vector<WordFileCase> cases = {
      {"seven lines at line feeds", kSevenLf, English, kOneToSeven},
      {"seven lines at CR LF lose their carriage returns", Replace(kSevenLf, u"\n", u"\r\n"), English, kOneToSeven},
      {"seven lines at carriage returns alone", Replace(kSevenLf, u"\n", u"\r"), English, kOneToSeven},
      {"six lines at line feeds and no CR are one line", kSixLf, English, {u"one\ntwo\nthree\nfour\nfive\nsix"}},
      {"six lines at CR LF are cut at the carriage returns", Replace(kSixLf, u"\n", u"\r\n"), English,
       {u"one", u"two", u"three", u"four", u"five", u"six"}},
      {"short tags: English takes its own line", kShortTagged, English, {u"apple"}},
      {"short tags: Russian takes its own line", kShortTagged, Russian, {u"яблоко"}},
      {"short tags: German takes its own line", kShortTagged, German, {u"Apfel"}},
      {"long tags: English also takes ge:", kLongTagged, English, {u"apple", u"gApfel"}},
      {"long tags: French takes fr: alone", kLongTagged, French, {u"pomme"}},
      {"long tags: Russian also takes fr: and pr:", kLongTagged, Russian, {u"fpomme", u"яблоко", u"pmaçã"}},
      {"long tags: Portuguese also takes sp:", kLongTagged, Portuguese, {u"smanzana", u"maçã"}},
      {"German line on an English board", u"ge:Apfel", English, {u"gApfel"}},
      {"French line on a Russian board", u"fr:pomme", Russian, {u"fpomme"}},
      {"Spanish line on a Portuguese board", u"sp:manzana", Portuguese, {u"smanzana"}},
      {"dots go and the word is trimmed", u"e: St. Louis.", English, {u"St Louis"}},
      {"tag at the end of the line", u"apple e:", English, {u"apple"}},
      {"every occurrence of the tag removed", u"e:e:pear", English, {u"pear"}},
      {"letter case and inner blanks kept", u"e:  New York ", English, {u"New York"}},
      {"Unicode white space trimmed", u"e:\u00A0apple\u3000", English, {u"apple"}},
      {"tags are case-sensitive", u"E:apple\nEN:apple", English, {}},
      {"short tag then long tag: two words", u"e: en:St. Louis.", English, {u"en:St Louis", u"St Louis"}},
      {"long tag alone: one word", u"en:apple", English, {u"apple"}},
      {"a tag with nothing after it: an empty word", u"e:", English, {u""}},
      {"a tag with only dots and blanks: an empty word", u"e: . .", English, {u""}},
      {"no line for the language: no word", u"f:pomme\nr:яблоко\ns:manzana\np:maçã\ng:Apfel\ni:mela\nit:mela",
       English, {}},
      {"an empty file: no word", u"", English, {}},
      {"scrambled with another key: no word", kShortTagged, English, {}, 0x1234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Passes the scrambled bytes, so decoding, unscrambling, line cutting and tag removal are
    // checked together.
    EXPECT_EQ(WordFiles::WordsOfItem(Scrambled(c.plain, c.key), c.tags.shortTag, c.tags.longTag), c.words);
  }
}

TEST(WordFiles, SplitLinesKeepsEmptyParts) {
  // Seven line feeds make eight parts, enough for the cut at line feeds. The next text has no line
  // feed and is cut at carriage returns, and an empty text gives one empty part, not an empty
  // list.
  EXPECT_EQ(WordFiles::SplitLines(u"a\n\nb\n\n\n\n\n"), (Words{u"a", u"", u"b", u"", u"", u"", u"", u""}));
  EXPECT_EQ(WordFiles::SplitLines(u"a\r\rb"), (Words{u"a", u"", u"b"}));
  EXPECT_EQ(WordFiles::SplitLines(u""), (Words{u""}));
}

TEST(Preobras, IsItsOwnInverseAndKeepsTheLength) {
  const std::u16string plain = u"e:apple\r\nr:яблоко\nge:Äpfel. αβγ \uFFFF";
  const std::u16string once = StartOperation::Preobras(plain, WordFiles::kScramblingKey);
  ASSERT_EQ(once.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // Scrambling is an XOR of each unit with the key, so doing it twice restores the unit: with
    // key 0x1234, 0x0065 becomes 0x1251 and then 0x0065 again. The cast is needed because ^ works
    // on int.
    EXPECT_EQ(once[i], static_cast<char16_t>(plain[i] ^ WordFiles::kScramblingKey));
    EXPECT_EQ(once[i], StartOperation::Operationc(plain[i], WordFiles::kScramblingKey));
    // Holds only while the key is not 0, which would leave the text as it was.
    EXPECT_NE(once[i], plain[i]);
  }
  EXPECT_EQ(StartOperation::Preobras(once, WordFiles::kScramblingKey), plain);
  EXPECT_EQ(StartOperation::Preobras(u"", WordFiles::kScramblingKey), u"");
}

// Every code unit of the scripts the game's words are written in must stay
// storable as UTF-8 once scrambled, and must survive the trim of the tool's
// restoring pass.
TEST(ScramblingKey, KeepsLatinGreekAndCyrillicStorable) {
  const std::vector<std::pair<char16_t, char16_t>> ranges = {
      {0x0000, 0x007F},  // Basic Latin
      {0x0080, 0x00FF},  // Latin-1 Supplement
      {0x0100, 0x024F},  // Latin Extended-A and -B
      {0x0250, 0x036F},  // IPA, spacing modifiers, combining accents
      {0x0370, 0x03FF},  // Greek
      {0x0400, 0x052F},  // Cyrillic and its supplement
      {0x1E00, 0x1EFF},  // Latin Extended Additional
      {0x1F00, 0x1FFF},  // Greek Extended
      {0x2000, 0x206F},  // General Punctuation (dashes, quotes)
      {0x2C60, 0x2C7F},  // Latin Extended-C
      {0x2DE0, 0x2DFF},  // Cyrillic Extended-A
      {0xA640, 0xA69F},  // Cyrillic Extended-B
      {0xA720, 0xA7FF},  // Latin Extended-D
  };
  const char16_t key = WordFiles::kScramblingKey;
  int checked = 0;
  for (auto [first, last] : ranges) {
    // c is wider than char16_t, so counting past last cannot wrap round to 0.
    for (char32_t c = first; c <= last; ++c) {
      const char16_t s = StartOperation::Operationc(static_cast<char16_t>(c), key);
      // A lone surrogate has no UTF-8 form, so the scrambled file could not hold it.
      ASSERT_FALSE(s >= 0xD800 && s <= 0xDFFF) << "U+" << std::hex << static_cast<int>(c) << " becomes a surrogate";
      ASSERT_NE(s, 0xFEFF) << "U+" << std::hex << static_cast<int>(c) << " becomes a byte-order mark";
      ASSERT_FALSE(s < 0x20 || (s >= 0x7F && s < 0xA0)) << "U+" << std::hex << static_cast<int>(c)
                                                        << " becomes a control character";
      if (!platform::IsWhiteSpace(c)) {
        // The restoring pass trims the scrambled text too, and would cut off an end unit that had
        // turned into white space. Plain white space is exempt because the first pass trims it
        // from the ends before scrambling.
        ASSERT_FALSE(platform::IsWhiteSpace(s)) << "U+" << std::hex << static_cast<int>(c) << " becomes white space";
      }
      ++checked;
    }
  }
  // The ranges hold 2336 units in all.
  EXPECT_GT(checked, 2000);  // the loops did run over the ranges
}

struct SliceCase {
  std::u16string word;
  int getindex;
  Words pieces;
};

TEST(SliceWords, CutsWordsIntoPiecesOfTwoCodeUnits) {
  // An offset of -1 means the whole word, like 0. "apple" from 2 skips "ap" and gives "pl" and
  // "e". An offset at or past the length gives no pieces, and so does one below -1. A blank counts
  // as a unit like any other, so "ice cream" has the piece "e ".
  const std::vector<SliceCase> cases = {
      {u"apple", -1, {u"ap", u"pl", u"e"}},
      {u"apple", 0, {u"ap", u"pl", u"e"}},  // odd length from 0 ends in one character
      {u"apple", 2, {u"pl", u"e"}},
      {u"apple", 4, {u"e"}},
      {u"apple", 5, {}},  // at the length
      {u"apple", 6, {}},  // past it
      {u"kiwi", -1, {u"ki", u"wi"}},
      {u"kiwi", 2, {u"wi"}},
      {u"kiwi", 4, {}},
      {u"kiwi", 40, {}},
      {u"a", -1, {u"a"}},
      {u"", -1, {}},
      {u"", 0, {}},
      {u"яблоко", -1, {u"яб", u"ло", u"ко"}},
      {u"ice cream", -1, {u"ic", u"e ", u"cr", u"ea", u"m"}},
      // Offsets the deal never passes: nothing before the word, nothing past its end.
      {u"kiwi", -2, {}},
      {u"kiwi", 3, {u"i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.word) + " from " + std::to_string(c.getindex));
    EXPECT_EQ(WordFiles::SliceWords(c.word, c.getindex), c.pieces);
  }
}

// An empty word has length 0 and counts as even. An odd length, such as the 5 of "apple", is what
// leaves a last piece of one unit in SliceWords.
TEST(SliceWords, IsNumberChetnoeTellsEvenLengths) {
  EXPECT_TRUE(WordFiles::IsNumberChetnoe(u""));
  EXPECT_TRUE(WordFiles::IsNumberChetnoe(u"ki"));
  EXPECT_TRUE(WordFiles::IsNumberChetnoe(u"яблоко"));
  EXPECT_FALSE(WordFiles::IsNumberChetnoe(u"a"));
  EXPECT_FALSE(WordFiles::IsNumberChetnoe(u"apple"));
}

}  // namespace
