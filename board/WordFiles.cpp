#include "board/WordFiles.h"

#include <algorithm>

#include "platform/text.h"

namespace {

bool Contains(const std::u16string& text, const std::u16string& part) {
  // An empty tag would match every line; no table holds one, so it matches none.
  return !part.empty() && text.find(part) != std::u16string::npos;
}

// Every occurrence of `part`, left to right, without overlaps.
std::u16string RemoveAll(const std::u16string& text, const std::u16string& part) {
  if (part.empty()) return text;
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    const size_t hit = text.find(part, pos);
    if (hit == std::u16string::npos) break;
    out.append(text, pos, hit - pos);
    pos = hit + part.size();
  }
  out.append(text, pos, std::u16string::npos);
  return out;
}

// Cuts at every `separator`, keeping empty parts; an empty text is one empty part.
std::vector<std::u16string> Cut(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> parts;
  size_t begin = 0;
  for (;;) {
    const size_t end = text.find(separator, begin);
    if (end == std::u16string::npos) break;
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// The word left when the tag is taken out of a line: trimmed, and without
// its dots ("St. Louis." is "St Louis").
std::u16string WithoutTag(const std::u16string& line, const std::u16string& tag) {
  std::u16string word = platform::Trim(RemoveAll(line, tag));
  if (Contains(word, u".")) word = platform::Trim(RemoveAll(word, u"."));
  return word;
}

}  // namespace

std::vector<std::u16string> WordFiles::SplitLines(const std::u16string& plain) {
  std::vector<std::u16string> lines = Cut(plain, u'\n');
  if (lines.size() <= 6) lines = Cut(plain, u'\r');
  return lines;
}

std::vector<std::u16string> WordFiles::TakeLine(const std::u16string& line, const std::u16string& shortTag,
                                                const std::u16string& longTag) {
  std::vector<std::u16string> words;
  std::u16string rest = line;
  if (Contains(rest, shortTag)) {
    rest = WithoutTag(rest, shortTag);
    words.push_back(rest);
  }
  // A long tag still there after the short tag went gives a second word.
  if (Contains(rest, longTag)) words.push_back(WithoutTag(rest, longTag));
  return words;
}

std::u16string WordFiles::Scramble(std::u16string_view text, std::uint16_t key) {
  std::u16string out(text);
  for (char16_t& c : out) c = static_cast<char16_t>(c ^ key);
  return out;
}

std::vector<std::u16string> WordFiles::WordsOfItem(const std::string& scrambledUtf8, const std::u16string& shortTag,
                                                   const std::u16string& longTag) {
  const std::u16string plain = Scramble(platform::ToUtf16(scrambledUtf8), kScramblingKey);
  std::vector<std::u16string> words;
  for (const auto& line : SplitLines(plain))
    for (auto& word : TakeLine(line, shortTag, longTag)) words.push_back(std::move(word));
  return words;
}

std::vector<std::u16string> WordFiles::SliceWords(const std::u16string& words, int getindex) {
  std::vector<std::u16string> pieces;
  // The deal passes -1 or an even offset; an offset before the word has no piece.
  if (getindex < -1) return pieces;
  const size_t start = getindex == -1 ? 0 : static_cast<size_t>(getindex);
  const size_t length = words.size();
  const bool even = IsNumberChetnoe(words);
  for (size_t pos = start; pos < length; pos += 2) {
    size_t take = (!even && pos == length - 1) ? 1 : 2;
    // Only an odd offset could reach past the end; it gets what is left.
    take = std::min(take, length - pos);
    pieces.push_back(words.substr(pos, take));
  }
  return pieces;
}

bool WordFiles::IsNumberChetnoe(const std::u16string& str) { return str.size() % 2 == 0; }
