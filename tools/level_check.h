#pragma once
// What the content-pack builder refuses in a level: anything that keeps the
// board from ever completing it. A word needs its picture and a picture its
// word file (the board pairs them by position, so one gap shifts every pair
// after it); every language needs a word in every file; a word of 39 code
// units or more is cut into 20 pieces or more and never fits on the board
// whole; a level with more than 20 words for a language (a long tag that
// another language's short tag also matches gives a file two words) and a
// word that stands twice in a level (solving one copy leaves the other
// unmatched) cannot be finished either.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/WordFiles.h"
#include "platform/text.h"
#include "texts/Translation.h"

namespace level_check {

inline constexpr int kMaxWords = 20;
// Pieces of two code units each; twenty pieces fill the whole board.
inline constexpr size_t kMaxWordUnits = 38;

inline const std::array<const char*, 7> kLanguageNames = {"English",    "French", "Russian", "Spanish",
                                                          "Portuguese", "German", "Italian"};

// One word file of a level as packed: its word number, where it came from
// and its scrambled text.
struct WordFile {
  int number = 0;
  std::string source;
  std::string scrambled;
};

inline std::string Language(size_t lang) {
  return std::string(kLanguageNames[lang]) + " (" + Translation::langKey[lang] + ")";
}

// The first reason the level can never be completed, or nothing.
// `pictures` are the word numbers that have a picture.
inline std::optional<std::string> Problem(const std::string& levelFolder, const std::vector<WordFile>& files,
                                          const std::set<int>& pictures) {
  std::set<int> words;
  for (const WordFile& f : files) words.insert(f.number);
  for (int n : words)
    if (!pictures.count(n))
      return levelFolder + "/text/" + std::to_string(n) + ".txt has no picture image/" + std::to_string(n) + ".jpg";
  for (int n : pictures)
    if (!words.count(n))
      return levelFolder + "/image/" + std::to_string(n) + ".jpg has no word file text/" + std::to_string(n) +
             ".txt";

  for (size_t lang = 0; lang < kLanguageNames.size(); ++lang) {
    const std::u16string shortTag = platform::ToUtf16(Translation::langKey[lang]);
    const std::u16string longTag = platform::ToUtf16(Translation::langKey2[lang]);
    std::map<std::u16string, std::string> seen;  // upper-cased word -> the file that has it
    size_t count = 0;
    for (const WordFile& f : files) {
      const std::vector<std::u16string> got = WordFiles::WordsOfItem(f.scrambled, shortTag, longTag);
      if (got.empty()) return f.source + ": no " + Language(lang) + " line";
      for (const std::u16string& word : got) {
        if (word.empty()) return f.source + ": the " + Language(lang) + " line has no word";
        if (word.size() > kMaxWordUnits)
          return f.source + ": the " + Language(lang) + " word \"" + platform::ToUtf8(word) + "\" has " +
                 std::to_string(word.size()) + " code units; at most " + std::to_string(kMaxWordUnits) +
                 " fit on the board";
        if (++count > kMaxWords)
          return f.source + ": more than " + std::to_string(kMaxWords) + " " + Language(lang) +
                 " words in the level (a line with another language's long tag is also read as this language's)";
        // The word check compares upper-cased words, so case alone tells no two apart.
        auto [at, fresh] = seen.emplace(platform::ToUpper(word), f.source);
        if (!fresh)
          return f.source + ": the " + Language(lang) + " word \"" + platform::ToUtf8(word) + "\" is also in " +
                 at->second;
      }
    }
  }
  return std::nullopt;
}

}  // namespace level_check
