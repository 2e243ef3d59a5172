#pragma once
// StartOperation: scrambling and unscrambling of word files, and the
// authoring pass that scrambles a level author's plain word files in place
// (the scramble_words tool runs it; no screen of the game does).

#include <cstdint>
#include <string>

#include "platform/engine.h"

class StartOperation : public platform::Component {
 public:
  // Holds the game's scrambling key (WordFiles::kScramblingKey) from here on.
  StartOperation();

  // Every code unit of `str` exclusive-or `secretKey`. Its own inverse: the
  // same call scrambles plain text and unscrambles scrambled text.
  static std::u16string Preobras(const std::u16string& str, std::uint16_t secretKey);
  // One code unit exclusive-or the key.
  static char16_t Operationc(char16_t character, std::uint16_t secretKey);

  // For every folder number 0..59 of "<data folder>/Resources/Level_N/text/"
  // and every file number 1..20 in it, rewrites "<i>.txt" as its trimmed text
  // scrambled with the key, in UTF-8 without a byte-order mark; logs "done"
  // once per folder number. Missing folders and files are skipped. Run a
  // second time it turns the files back into plain text.
  //
  // True when the pass went through. False when a file could not be read,
  // was not UTF-8, could not be kept whole once scrambled, or could not be
  // written: the pass ends at that file (files before it stay rewritten, the
  // rest untouched, the failing one as it was) and the error log names it.
  bool StartCoding();

 private:
  std::uint16_t secretKey;
};
