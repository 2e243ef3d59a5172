/*
 * Checks a font for the glyphs of a text, starting SDL_ttf if needed and stopping it again only if
 * it was started here.
 */
#include <SDL_ttf.h>

#include "platform/desktop/FontLocator.h"
#include "platform/text.h"

namespace platform::desktop {

bool FontCovers(const std::string& fontPath, const std::string& utf8) {
  const bool started = TTF_WasInit() > 0;
  if (!started && TTF_Init() != 0) return false;
  bool covers = false;
  if (TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 16)) {
    covers = true;
    const std::u16string text = ToUtf16(utf8);
    for (size_t i = 0; i < text.size() && covers; ++i) {
      char32_t c = text[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
        // Joins a surrogate pair: D83D DE00 gives U+1F600. ToUtf16 writes a lead only with its
        // trail, so the trail needs no test.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
      if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
      covers = TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    }
    TTF_CloseFont(font);
  }
  if (!started) TTF_Quit();
  return covers;
}

}  // namespace platform::desktop
