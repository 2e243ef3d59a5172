/*
 * Converts text between UTF-8 and UTF-16 with ICU's macros, and builds upper-casing and trimming
 * on that. Decoding is total: malformed input turns into U+FFFD instead of failing, so callers get
 * no error to check. Case mapping works on UTF-16, and the UTF-8 overload of ToUpper goes there
 * and back.
 */
#include "platform/text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace platform {

std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for the whole result: a character takes no more UTF-16 units than it has UTF-8 bytes.
  out.reserve(utf8.size());
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c < 0) c = 0xFFFD;  // malformed byte sequence
    if (c <= 0xFFFF) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // Above U+FFFF a character needs a surrogate pair: U+1F600 becomes D83D DE00.
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  return out;
}

std::string ToUtf8(const std::u16string& utf16) {
  std::string out;
  // Only a first guess, since one unit can need up to three bytes; the string grows as required.
  out.reserve(utf16.size());
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(utf16.size());
  const auto* s = reinterpret_cast<const UChar*>(utf16.data());
  while (i < n) {
    UChar32 c;
    U16_NEXT(s, i, n, c);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
    uint8_t buf[4];
    int32_t len = 0;
    UBool err = false;
    U8_APPEND(buf, len, 4, c, err);
    (void)err;  // cannot fail: c is a scalar value and the buffer holds four bytes
    out.append(reinterpret_cast<char*>(buf), static_cast<size_t>(len));
  }
  return out;
}

std::u16string ToUpper(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(text.size());
  const auto* s = reinterpret_cast<const UChar*>(text.data());
  while (i < n) {
    // U16_NEXT moves i on, so the start is kept for copying a lone surrogate.
    int32_t start = i;
    UChar32 c;
    U16_NEXT(s, i, n, c);
    if (U_IS_SURROGATE(c)) {  // keep a lone surrogate as it is
      out.push_back(text[static_cast<size_t>(start)]);
      continue;
    }
    // One character maps to one character, so "ß" stays as it is and does not become "SS".
    UChar32 u = u_toupper(c);
    // The simple mapping keeps the length in code units, but guard anyway.
    if (U16_LENGTH(u) != U16_LENGTH(c)) u = c;
    if (u <= 0xFFFF) {
      out.push_back(static_cast<char16_t>(u));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(u)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(u)));
    }
  }
  return out;
}

std::string ToUpper(const std::string& utf8) { return ToUtf8(ToUpper(ToUtf16(utf8))); }

bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

std::u16string Trim(const std::u16string& text) {
  // Testing single units is enough, as no white space lies above U+FFFF. All-blank text ends with
  // b == e and gives an empty string.
  size_t b = 0, e = text.size();
  while (b < e && IsWhiteSpace(text[b])) ++b;
  while (e > b && IsWhiteSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace platform
