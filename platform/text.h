#pragma once
// Text helpers. Word logic counts UTF-16 code units, labels hold UTF-8.

#include <string>

namespace platform {

std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(const std::u16string& utf16);
// Upper case per code point by the simple (length-keeping) Unicode mapping.
// Tiles and the word check share it.
std::u16string ToUpper(const std::u16string& text);
std::string ToUpper(const std::string& utf8);
// Unicode white space removed at both ends.
std::u16string Trim(const std::u16string& text);
bool IsWhiteSpace(char32_t c);

}  // namespace platform
