#pragma once
// Finds the font file for labels at run time. It must cover Latin with
// accents and Cyrillic; DejaVu Sans does.

#include <string>
#include <vector>

namespace platform::desktop {

// The settings key and the environment variable that name a font file.
inline constexpr const char* kFontSetting = "desktop.font";
inline constexpr const char* kFontEnvironment = "PICWORDS_FONT";

// Where the font is looked for when nothing names one.
std::vector<std::string> DefaultFontCandidates();

// The first existing file among: the environment variable, the setting, then
// `candidates`. Empty when none exists.
std::string FindFont(const std::vector<std::string>& candidates = DefaultFontCandidates());

// True when the font file has a glyph for every character of the UTF-8 text
// (line breaks and other control characters aside). False when it cannot be
// opened.
bool FontCovers(const std::string& fontPath, const std::string& utf8);

// Letters the game's texts and words need: Latin with accents and Cyrillic.
inline constexpr const char* kNeededLetters = "AZaz\u00c0\u00c9\u00d1\u00c7\u00dc\u00df\u00e0\u00e9\u00f1\u00e7\u00fc\u00e3\u00f5\u0410\u042f\u0430\u044f\u0401\u0451";

}  // namespace platform::desktop
