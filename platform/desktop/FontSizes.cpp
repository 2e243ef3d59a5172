#include "platform/desktop/FontSizes.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace platform::desktop {
namespace {
// Texts of panels and tiles that have come and gone; past this many the
// fitting sizes are worked out afresh.
constexpr std::size_t kMaxFittingSizes = 4096;
// Any size will do to open the font; each use sets its own.
constexpr int kFirstSize = 16;
}  // namespace

FontSizes::FontSizes(std::string fontPath) : path_(std::move(fontPath)) {}

FontSizes::~FontSizes() {
  if (font_) TTF_CloseFont(font_);
}

bool FontSizes::Open() {
  if (tried_) return font_ != nullptr;
  tried_ = true;
  if (!hasFont()) return false;
  if (auto bytes = Files::ReadAllBytes(path_)) bytes_ = std::move(*bytes);
  SDL_RWops* in = bytes_.empty() ? nullptr : SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  // The font closes its reader; the bytes stay with this object.
  font_ = in ? TTF_OpenFontRW(in, 1, kFirstSize) : nullptr;
  if (!font_) std::fprintf(stderr, "picwords: cannot open font %s: %s\n", path_.c_str(), TTF_GetError());
  size_ = kFirstSize;
  return font_ != nullptr;
}

TTF_Font* FontSizes::OfSize(int pixels) {
  if (!Open()) return nullptr;
  if (pixels != size_) {
    if (TTF_SetFontSize(font_, pixels) != 0) {
      std::fprintf(stderr, "picwords: cannot set font size %d: %s\n", pixels, TTF_GetError());
      size_ = 0;  // unknown now: set again next time
      return nullptr;
    }
    size_ = pixels;
  }
  return font_;
}

int FontSizes::FittingSize(const std::string& text, int pixels, int wrap) {
  if (wrap <= 0) return pixels;
  const auto key = std::make_tuple(text, pixels, wrap);
  if (auto it = fitting_.find(key); it != fitting_.end()) return it->second;
  if (fitting_.size() >= kMaxFittingSizes) fitting_.clear();
  const int size = WorkOutFittingSize(text, pixels, wrap);
  fitting_.emplace(key, size);
  return size;
}

int FontSizes::WorkOutFittingSize(const std::string& text, int pixels, int wrap) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text + " ") {
    if (ch == ' ' || ch == '\n' || ch == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  const int smallest = std::max(1, pixels / 3);
  int size = pixels;
  while (size > smallest) {
    TTF_Font* font = OfSize(size);
    if (!font) return pixels;
    bool fits = true;
    for (const std::string& w : words) {
      int ww = 0, hh = 0;
      if (TTF_SizeUTF8(font, w.c_str(), &ww, &hh) == 0 && ww > wrap) {
        fits = false;
        break;
      }
    }
    if (fits) return size;
    size = std::max(smallest, std::min(size - 1, size * 9 / 10));
  }
  return size;
}

}  // namespace platform::desktop
