#pragma once
// The label font at every size the screens ask for. The font file is read
// and opened once; a size is then only set on it, which costs next to
// nothing where opening the file again for each size cost a good part of a
// millisecond. The size at which a wrapped text fits is worked out once per
// text.

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform::desktop {

class FontSizes {
 public:
  // `fontPath` empty: no font, every size is null.
  explicit FontSizes(std::string fontPath);
  ~FontSizes();
  FontSizes(const FontSizes&) = delete;
  FontSizes& operator=(const FontSizes&) = delete;

  bool hasFont() const { return !path_.empty(); }
  // The font set to `pixels`, until the next call; null when there is none.
  TTF_Font* OfSize(int pixels);
  // The size at which `text` wrapped at `wrap` pixels breaks no word: a word
  // wider than the whole line would be cut inside ("kosten" over "los"), so
  // such a text is drawn smaller instead, at the largest size (down to a
  // third of `pixels`) at which every word fits. Unwrapped texts keep theirs.
  int FittingSize(const std::string& text, int pixels, int wrap);

 private:
  bool Open();
  int WorkOutFittingSize(const std::string& text, int pixels, int wrap);

  std::string path_;
  bool tried_ = false;
  std::vector<std::uint8_t> bytes_;  // the file, which the open font reads from
  TTF_Font* font_ = nullptr;
  int size_ = 0;
  std::map<std::tuple<std::string, int, int>, int> fitting_;
};

}  // namespace platform::desktop
