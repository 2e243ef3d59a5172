#pragma once
// Word files: the scrambling key, the cutting of a plain word file into lines,
// the taking of a language's words from those lines, and the cutting of a word
// into the two-letter pieces of its letter tiles.
//
// Everything here works on UTF-16 code units: lengths, offsets and pieces all
// count code units. Nothing here touches the board, the saved progress or
// the files; CreateButtonWithText reads its word list through these functions
// and the scrambling tool (StartOperation) shares the key and the scrambling.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordFiles {
 public:
  // The one scrambling key of the game, used by the reader and by the tool.
  //
  // Word files are stored as UTF-8, so a scrambled code unit must never be a
  // lone surrogate (U+D800..U+DFFF), which UTF-8 cannot hold. 0x6B35 is below
  // 0x8000, so every code unit below 0x8000 (all of Latin, Latin-1, Latin
  // Extended, IPA, combining accents, Greek, Cyrillic, general punctuation)
  // stays below 0x8000: never a surrogate, never the byte-order mark U+FEFF.
  // Its high byte 0x6B also lifts all of U+0000..U+1FFF into the CJK
  // ideographs (U+4E00..U+9FFF). So a scrambled word file is a run of
  // ideographs: no control characters (ASCII never turns into a line break
  // or NUL), and no white space, which matters because the tool trims a file
  // before scrambling it, also on the second pass that turns a scrambled file
  // back into plain text; white space at the ends of a scrambled text would be
  // lost there.
  static constexpr std::uint16_t kScramblingKey = 0x6B35;

  // Every code unit of `text` exclusive-or `key`. Its own inverse: the same
  // call scrambles plain text and unscrambles scrambled text.
  static std::u16string Scramble(std::u16string_view text, std::uint16_t key);

  // Cuts a plain (unscrambled) word file into lines: at line feeds, keeping
  // empty parts; when that gives six parts or fewer, at carriage returns
  // instead (again keeping empty parts). A carriage return left at the end of
  // a line by the line-feed cut goes when the line is trimmed in TakeLine.
  static std::vector<std::u16string> SplitLines(const std::u16string& plain);

  // The words one line gives for a language with tags (shortTag, longTag),
  // in order: none, one or two. A line holding the short tag gives the line
  // without every occurrence of it, trimmed, and (if it held a ".") without
  // every "." and trimmed again; if what is left (or the untouched line, when
  // the short tag was not there) holds the long tag, the same again with the
  // long tag gives a second word. Tests are ordinal and case-sensitive.
  static std::vector<std::u16string> TakeLine(const std::u16string& line, const std::u16string& shortTag,
                                              const std::u16string& longTag);

  // The words of one word file as a content pack delivers it: its scrambled
  // text (UTF-8), unscrambled with kScramblingKey, cut by SplitLines and each
  // line taken by TakeLine, in reading order.
  static std::vector<std::u16string> WordsOfItem(const std::string& scrambledUtf8, const std::u16string& shortTag,
                                                 const std::u16string& longTag);

  // The pieces of a word: two code units each, from the start offset in
  // steps of two; the last piece of a word of odd length has one. `getindex`
  // -1 starts at 0. The list is empty when the start is at or past the end.
  static std::vector<std::u16string> SliceWords(const std::u16string& words, int getindex);

  // True when the text has an even number of code units.
  static bool IsNumberChetnoe(const std::u16string& str);
};
