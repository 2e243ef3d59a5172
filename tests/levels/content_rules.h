/*
 * Turns the breaches it finds into a list of messages, so an empty list means none was found. A
 * run first counts the level folders, then reads each level's word and picture files into a shared
 * list of words, and only then compares those words with one another and with the CLDR names. The
 * order matters, because both later passes read only the words the first one gathered. A broken
 * file or line adds a message and the run goes on. The free functions handle text, names and emoji
 * and keep no state.
 */
#pragma once
// The rules of the sample content's sources, checked over a content folder:
// Resources/Level_<N>/text/<i>.txt (seven tagged lines, one word each),
// Resources/Level_<N>/picture/<i>.txt (the stem of the word's picture in the
// emoji artwork) and review/Level_<N>.tsv (every word that differs from the
// Unicode CLDR name of its picture, with the reason it was kept).
//
// Check() gives every problem found, each naming the file, so that a level
// author sees all of them at once.

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/StartOperation.h"
#include "board/WordFiles.h"
#include "platform/files.h"
#include "platform/text.h"
#include "texts/Translation.h"

namespace content_rules {

inline constexpr std::array<const char*, 7> kTags = {"e", "f", "r", "s", "p", "g", "i"};
inline constexpr std::array<const char*, 7> kCldrFiles = {"en", "fr", "ru", "es", "pt", "de", "it"};
// Counted in UTF-16 code units, so a letter outside the Basic Multilingual Plane takes two of the
// 12.
inline constexpr size_t kMaxWordUnits = 12;

struct Sources {
  std::string content;  // holds Resources/ and review/
  std::string artwork;  // the SVG files
  std::string cldr;     // the CLDR annotation files <en|fr|...>.xml
  std::vector<int> sizes;  // words per level, one entry per level
};

// One word of the sources.
struct Word {
  int level = 0, number = 0;
  std::string file;
  // An entry stays empty when its line lacks the right tag, and the later passes skip empty
  // entries.
  std::array<std::string, 7> text;  // by language
  // Empty until Picture() has found the artwork file; Review() skips a word without it.
  std::string stem;
};

// Full case folding, so "ß" equals "SS". Nothing is normalized: a precomposed accent and a
// combining one differ.
inline bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT) == 0;
}
inline std::string Folded(const std::string& s) {
  std::string out;
  icu::UnicodeString::fromUTF8(s).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
  return out;
}

inline std::optional<std::string> ReadText(const std::string& path) {
  auto bytes = platform::Files::ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// U8_NEXT gives a negative code point for an ill-formed sequence, one cut off at the end of the
// text included. Empty text is valid.
inline bool ValidUtf8(const std::string& s) {
  int32_t i = 0;
  const auto n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    if (c < 0) return false;
  }
  return true;
}

// Why a word breaks the word rules, or nothing.
inline std::optional<std::string> WordProblem(const std::string& word) {
  if (word.empty()) return "is empty";
  const std::u16string units = platform::ToUtf16(word);
  if (units.size() > kMaxWordUnits)
    return "has " + std::to_string(units.size()) + " code units, more than " + std::to_string(kMaxWordUnits);
  for (size_t i = 0; i < units.size();) {
    UChar32 c;
    U16_NEXT(units.data(), i, units.size(), c);
    // Spaces, hyphens, apostrophes, digits and combining marks all fail here, so "ice-cream" is
    // refused and an accented letter must be precomposed. U16_NEXT joins surrogate pairs first, so
    // letters beyond the BMP are judged whole.
    if (!u_isalpha(c)) return "holds a character that is not a letter";
  }
  return std::nullopt;
}

// The CLDR "tts" names of one language by emoji, U+FE0F left out.
inline std::string WithoutVariationSelector(const std::string& utf8) {
  // The UTF-8 bytes of U+FE0F. EmojiOfStem() drops the same code point, so the lookup in Review()
  // matches even when only one source carries it.
  const std::string fe0f = "\xEF\xB8\x8F";
  std::string out = utf8;
  for (size_t at; (at = out.find(fe0f)) != std::string::npos;) out.erase(at, fe0f.size());
  return out;
}

inline std::string DecodeEntities(std::string s) {
  // "&amp;" must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
  // first would let a later pass turn it into "<".
  const std::vector<std::pair<std::string, std::string>> entities = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

// Reads line by line without an XML parser, so an annotation counts only if its tags and text
// share one line. A file that cannot be opened gives an empty map, which Review() reports.
inline std::map<std::string, std::string> CldrNames(const std::string& file) {
  std::map<std::string, std::string> names;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t cp = line.find("<annotation cp=\"");
    if (cp == std::string::npos || line.find("type=\"tts\"") == std::string::npos) continue;
    // 16 is the length of the searched text up to and including the opening quote, so this finds
    // the quote that closes the cp value.
    const size_t cpEnd = line.find('"', cp + 16);
    const size_t open = line.find('>', cpEnd);
    const size_t close = line.find("</annotation>", open);
    // One test after all three searches is enough: a search that starts at npos finds nothing and
    // gives npos again.
    if (cpEnd == std::string::npos || open == std::string::npos || close == std::string::npos) continue;
    names[WithoutVariationSelector(DecodeEntities(line.substr(cp + 16, cpEnd - cp - 16)))] =
        DecodeEntities(line.substr(open + 1, close - open - 1));
  }
  return names;
}

// The emoji of an artwork stem ("1f1e9-1f1ea"), U+FE0F left out.
inline std::string EmojiOfStem(const std::string& stem) {
  std::u16string units;
  std::stringstream parts(stem);
  std::string hex;
  while (std::getline(parts, hex, '-')) {
    // stoul throws on a part without hex digits, so the stem must have passed HexStem(). Review()
    // only passes stems that Picture() accepted.
    const auto c = static_cast<UChar32>(std::stoul(hex, nullptr, 16));
    if (c == 0xFE0F) continue;
    if (U_IS_BMP(c)) {
      units += static_cast<char16_t>(c);
    } else {
      // 1f1e9 becomes the pair D83C DDE9.
      units += static_cast<char16_t>(U16_LEAD(c));
      units += static_cast<char16_t>(U16_TRAIL(c));
    }
  }
  return platform::ToUtf8(units);
}

// Accepts lower-case hex parts joined by single hyphens: "1f1e9-1f1ea" passes, "1F34E" and
// "1f34e-" do not. No slash or dot gets through into the artwork path built from the stem.
inline bool HexStem(const std::string& stem) {
  if (stem.empty() || stem.front() == '-' || stem.back() == '-' || stem.find("--") != std::string::npos) return false;
  for (char c : stem)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
  return true;
}

// Good for one Run(): words and problems pile up in the members and are not cleared.
class Checker {
 public:
  explicit Checker(Sources s) : s_(std::move(s)) {}

  std::vector<std::string> Run() {
    const std::string resources = s_.content + "/Resources";
    int levels = 0;
    while (platform::Files::DirectoryExists(resources + "/Level_" + std::to_string(levels))) ++levels;
    // Looks beyond the first gap. With Level_0, Level_1 and Level_3 the count stops at 2, and
    // Level_3 is reported as coming after the missing Level_2; its files are not checked.
    for (int n = levels + 1; n < 60; ++n)
      if (platform::Files::DirectoryExists(resources + "/Level_" + std::to_string(n)))
        Say("Level_" + std::to_string(n) + " comes after the missing Level_" + std::to_string(levels));
    if (levels != static_cast<int>(s_.sizes.size()))
      Say(std::to_string(levels) + " levels, expected " + std::to_string(s_.sizes.size()));
    for (int n = 0; n < levels; ++n) Level(n);
    Repeats();
    Review(levels);
    return problems_;
  }

 private:
  void Say(const std::string& problem) { problems_.push_back(problem); }
  std::string LevelFolder(int n) const { return s_.content + "/Resources/Level_" + std::to_string(n); }

  // The word numbers of the files in a folder of a level; names that are
  // not "<number>.txt" are problems.
  std::set<int> Numbers(const std::string& folder) {
    std::set<int> out;
    std::error_code ec;
    // A missing folder gives an empty set and no message here; Level() notices it through the word
    // count or the unmatched files.
    if (!std::filesystem::is_directory(folder, ec)) return out;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = item.path().filename().string();
      const size_t dot = name.find(".txt");
      const std::string digits = name.substr(0, dot);
      // One or two digits without a leading zero: "7.txt" and "42.txt" pass, "07.txt", "100.txt"
      // and "7.txt.bak" do not. Callers rebuild the file name from the number, which works only
      // because each number has a single spelling.
      const bool number = dot != std::string::npos && dot + 4 == name.size() && !digits.empty() &&
                          digits.size() < 3 && digits[0] != '0' &&
                          digits.find_first_not_of("0123456789") == std::string::npos;
      if (number) {
        out.insert(std::stoi(digits));
      } else {
        Say(item.path().string() + " is not a word number's file");
      }
    }
    return out;
  }

  void Level(int n) {
    const std::string folder = LevelFolder(n);
    const std::set<int> texts = Numbers(folder + "/text"), pictures = Numbers(folder + "/picture");
    const int count = static_cast<int>(texts.size());
    // A level beyond the expected ones has no size to compare with; Run() has already reported the
    // wrong number of levels.
    if (n < static_cast<int>(s_.sizes.size()) && count != s_.sizes[static_cast<size_t>(n)])
      Say("Level_" + std::to_string(n) + " has " + std::to_string(count) + " words, expected " +
          std::to_string(s_.sizes[static_cast<size_t>(n)]));
    // The numbers are distinct and sorted, so a first of 1 and a last equal to the count leave no
    // room for a gap. For 1, 2, 4 the count is 3 and the last is 4, which is reported.
    if (!texts.empty() && (*texts.begin() != 1 || *texts.rbegin() != count))
      Say("Level_" + std::to_string(n) + "'s word files are not numbered 1 to " + std::to_string(count));
    for (int i : texts)
      if (!pictures.count(i)) Say(folder + "/text/" + std::to_string(i) + ".txt has no picture/" + std::to_string(i) + ".txt");
    for (int i : pictures)
      if (!texts.count(i)) Say(folder + "/picture/" + std::to_string(i) + ".txt has no text/" + std::to_string(i) + ".txt");
    for (int i : texts) WordFile(n, i, pictures.count(i) > 0);
  }

  // A file that fails as a whole returns early and never joins words_, so the later passes do not
  // see it. A file with single bad lines still joins.
  void WordFile(int level, int i, bool hasPicture) {
    Word w{level, i, LevelFolder(level) + "/text/" + std::to_string(i) + ".txt", {}, {}};
    const auto text = ReadText(w.file);
    if (!text) return Say(w.file + " cannot be read");
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) return Say(w.file + " starts with a byte-order mark");
    if (!ValidUtf8(*text)) return Say(w.file + " is not UTF-8");
    if (text->find('\r') != std::string::npos) return Say(w.file + " has a carriage return (lines end in LF alone)");
    std::vector<std::string> lines;
    std::stringstream in(*text);
    // One final LF adds no line, but a blank line after it does and makes eight.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() != kTags.size())
      return Say(w.file + " has " + std::to_string(lines.size()) + " lines, expected " + std::to_string(kTags.size()));
    bool ok = true;
    for (size_t lang = 0; lang < kTags.size(); ++lang) {
      const std::string tag = std::string(kTags[lang]) + ":";
      if (lines[lang].rfind(tag, 0) != 0) {
        Say(w.file + ": line " + std::to_string(lang + 1) + " is not tagged " + tag);
        ok = false;
        continue;
      }
      w.text[lang] = lines[lang].substr(tag.size());
      if (auto problem = WordProblem(w.text[lang])) {
        Say(w.file + ": the " + tag + " word \"" + w.text[lang] + "\" " + *problem);
        ok = false;
      }
    }
    // Only a file whose lines all passed is read back, so a bad line does not bring follow-on
    // messages.
    if (ok) ReadBack(w, *text);
    if (hasPicture) Picture(w);
    // Stores a copy, so Picture() has to fill in the stem before this.
    words_.push_back(w);
  }

  // The file scrambled as the build does, then read by the game's reader.
  void ReadBack(const Word& w, const std::string& text) {
    // Trimmed before scrambling, so the final LF is not part of what the reader gets. Each
    // language must then give back exactly one word, the same as in the source.
    const std::string scrambled = platform::ToUtf8(
        StartOperation::Preobras(platform::Trim(platform::ToUtf16(text)), WordFiles::kScramblingKey));
    for (size_t lang = 0; lang < kTags.size(); ++lang) {
      const auto got = WordFiles::WordsOfItem(scrambled, platform::ToUtf16(Translation::langKey[lang]),
                                              platform::ToUtf16(Translation::langKey2[lang]));
      if (got.size() != 1 || platform::ToUtf8(got[0]) != w.text[lang])
        Say(w.file + ": the game reads " + std::to_string(got.size()) + " " + kTags[lang] +
            ": words, not the one word \"" + w.text[lang] + "\"");
    }
  }

  void Picture(Word& w) {
    const std::string file = LevelFolder(w.level) + "/picture/" + std::to_string(w.number) + ".txt";
    const auto text = ReadText(file);
    // An unreadable file counts as an empty stem, which HexStem() refuses, so one message covers
    // both cases. Only one final LF is dropped; a second one or a carriage return is refused too.
    std::string stem = text ? *text : "";
    if (!stem.empty() && stem.back() == '\n') stem.pop_back();
    if (!HexStem(stem)) return Say(file + ": \"" + stem + "\" is not one line holding an artwork file stem");
    if (!platform::Files::FileExists(s_.artwork + "/" + stem + ".svg"))
      return Say(file + ": " + stem + " names no artwork file " + s_.artwork + "/" + stem + ".svg");
    w.stem = stem;
  }

  void Repeats() {
    // Both maps point into words_, which must not grow while they are in use.
    std::map<std::string, const Word*> english;
    std::map<std::pair<int, size_t>, std::map<std::string, const Word*>> inLevel;
    for (const Word& w : words_) {
      for (size_t lang = 0; lang < kTags.size(); ++lang) {
        if (w.text[lang].empty()) continue;
        // emplace keeps the entry already there, so every later repeat names the first file that
        // held the word.
        auto [at, fresh] = inLevel[{w.level, lang}].emplace(Folded(w.text[lang]), &w);
        if (!fresh)
          Say(w.file + ": the " + kTags[lang] + ": word \"" + w.text[lang] + "\" repeats " + at->second->file);
      }
      if (w.text[0].empty()) continue;
      auto [at, fresh] = english.emplace(Folded(w.text[0]), &w);
      // A repeat within the same level has already been reported by the loop above.
      if (!fresh && at->second->level != w.level)
        Say(w.file + ": the English word \"" + w.text[0] + "\" is also in " + at->second->file);
    }
  }

  // Every word that differs from its picture's CLDR name has its line in
  // review/Level_<N>.tsv, and every line there is such a word's.
  void Review(int levels) {
    std::array<std::map<std::string, std::string>, 7> cldr;
    for (size_t lang = 0; lang < kTags.size(); ++lang) {
      const std::string file = s_.cldr + "/" + kCldrFiles[lang] + ".xml";
      cldr[lang] = CldrNames(file);
      if (cldr[lang].empty()) Say(file + " holds no CLDR names");
    }
    for (int n = 0; n < levels; ++n) {
      const std::string file = s_.content + "/review/Level_" + std::to_string(n) + ".tsv";
      // (tag, word number) -> the line's fields
      std::map<std::pair<std::string, int>, std::vector<std::string>> lines;
      // A missing review file is no problem in itself; it only means that each differing word
      // lacks its line.
      if (auto text = ReadText(file)) {
        std::stringstream in(*text);
        int row = 0;
        for (std::string line; std::getline(in, line);) {
          ++row;
          if (line.empty()) continue;
          // Empty fields count, the last one too.
          std::vector<std::string> fields(1);
          // Split by hand because getline would lose an empty last field. "e", "3", "apple", "red
          // apple" and nothing after the last tab still make five fields, and the line is reported
          // as lacking a reason.
          for (char c : line) {
            if (c == '\t') {
              fields.emplace_back();
            } else {
              fields.back().push_back(c);
            }
          }
          const std::string where = file + " line " + std::to_string(row);
          int number = 0;
          if (fields.size() == 5 && !fields[1].empty() && fields[1].size() < 3 &&
              fields[1].find_first_not_of("0123456789") == std::string::npos)
            number = std::stoi(fields[1]);
          // The length test is needed beside the search, since an empty tag and "fr" are both
          // found in the string.
          if (fields.size() != 5 || number < 1 || std::string("efrspgi").find(fields[0]) == std::string::npos ||
              fields[0].size() != 1) {
            Say(where + " is not <tag>\\t<i>\\t<our word>\\t<CLDR name>\\t<reason>");
            continue;
          }
          if (fields[4].empty()) Say(where + " gives no reason");
          if (!lines.emplace(std::make_pair(fields[0], number), fields).second)
            Say(where + " repeats an earlier line's tag and word number");
        }
      }
      for (const Word& w : words_) {
        if (w.level != n || w.stem.empty()) continue;
        const std::string emoji = EmojiOfStem(w.stem);
        for (size_t lang = 0; lang < kTags.size(); ++lang) {
          if (w.text[lang].empty()) continue;
          const auto name = cldr[lang].find(emoji);
          // An emoji CLDR does not list gets an empty name, so its word always differs and needs a
          // line whose fourth field is empty.
          const std::string cldrName = name == cldr[lang].end() ? "" : name->second;
          const auto key = std::make_pair(std::string(kTags[lang]), w.number);
          const auto line = lines.find(key);
          // Case is ignored only here. The fields of a review line must match the word and the
          // CLDR name exactly.
          const bool differs = !SameIgnoringCase(w.text[lang], cldrName);
          if (!differs) continue;
          if (line == lines.end()) {
            Say(w.file + ": the " + kTags[lang] + ": word \"" + w.text[lang] + "\" differs from its CLDR name \"" +
                cldrName + "\" and needs a line in " + file);
            continue;
          }
          if (line->second[2] != w.text[lang])
            Say(file + ": the line for " + kTags[lang] + " " + std::to_string(w.number) + " names \"" +
                line->second[2] + "\", the word is \"" + w.text[lang] + "\"");
          if (line->second[3] != cldrName)
            Say(file + ": the line for " + kTags[lang] + " " + std::to_string(w.number) + " gives the CLDR name \"" +
                line->second[3] + "\", CLDR says \"" + cldrName + "\"");
          // Takes the line out as used; what is left after all words is stale, including a line
          // for a word that equals its CLDR name.
          lines.erase(line);
        }
      }
      for (const auto& [key, fields] : lines)
        Say(file + ": the line for " + key.first + " " + std::to_string(key.second) +
            " is stale (no such word differs from its CLDR name)");
    }
  }

  Sources s_;
  // Filled in order of level and then number, so a repeat is reported against the earlier file.
  std::vector<Word> words_;
  std::vector<std::string> problems_;
};

inline std::vector<std::string> Check(const Sources& s) { return Checker(s).Run(); }

}  // namespace content_rules
