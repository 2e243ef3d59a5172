#include "platform/desktop/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/drawahead.h"

namespace platform::desktop {
namespace {
// Entries not drawn for this many frames are let go: texts of a closed panel,
// sizes passed through while the window was being resized.
constexpr long kKeepFrames = 120;
// The largest a picture is drawn: the enlarged picture of the board, 4.6 of
// the screen's 10 units tall.
constexpr float kEnlargedPictureUnits = 4.6f;
constexpr int kContentWaitMs = 50;
// Fills at least this many pixels large are drawn as copies of a band of
// their colour; below it the plain fill costs no more.
constexpr long kBandFromPixels = 64 * 64;
constexpr int kBandRows = 32;  // the height of a band; taller fills take several copies

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Each edge on its nearest whole pixel, so that rectangles that meet share
// their edge instead of each being rounded on its own (a border one pixel
// thicker on some tiles than on others).
SDL_Rect OnPixels(const PixelRect& r) {
  const long x0 = std::lround(r.x), y0 = std::lround(r.y);
  const long x1 = std::lround(r.x + r.w), y1 = std::lround(r.y + r.h);
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

bool CoversOpaquely(const std::vector<DrawCommand>& commands, const SDL_Rect& area) {
  if (commands.empty()) return false;
  const DrawCommand& first = commands.front();
  return first.kind == DrawCommand::Kind::Fill && Byte(first.color.a) == 255 && Contains(OnPixels(first.rect), area);
}

bool AllOpaque(const Picture& p) {
  for (std::size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != 255) return false;
  return true;
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fonts_(std::move(fontPath)) {
  // A window must not stop drawing for a slow level: a frame waits for the
  // level's content a few frames' time at most, then the waiting panel
  // stays up while later frames look again.
  SetContentWait(kContentWaitMs);
}

SdlCanvas::~SdlCanvas() {
  for (auto& [key, e] : texts_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [key, e] : pictures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [key, e] : bands_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

void SdlCanvas::Draw(const std::vector<DrawCommand>& commands, const Viewport& view) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const PixelRect a = view.area();
  SDL_Rect clip{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(a.w)), static_cast<int>(std::ceil(a.h))};
  // The bars beside the world, where the window has any.
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || clip.x > 0 || clip.y > 0 || clip.x + clip.w < outW ||
      clip.y + clip.h < outH) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 24, 26, 30, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  // The world's white, unless the screen's first drawing covers it all.
  if (!CoversOpaquely(commands, clip)) FillRect(clip, 255, 255, 255, 255);

  // Level pictures decode at the size the enlarged picture is drawn in this
  // window.
  SetPictureDrawSide(static_cast<int>(std::ceil(kEnlargedPictureUnits * view.pixelsPerUnit())));

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& c : commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Fill: Fill(c); break;
      case DrawCommand::Kind::Picture: DrawPicture(c); break;
      case DrawCommand::Kind::Text: DrawText(c); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  Sweep();
}

void SdlCanvas::Fill(const DrawCommand& c) {
  const Uint8 alpha = Byte(c.color.a);
  if (alpha == 0) return;
  FillRect(OnPixels(c.rect), Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), alpha);
}

void SdlCanvas::FillRect(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  if (static_cast<long>(r.w) * r.h >= kBandFromPixels &&
      CopyBand(r, static_cast<Uint32>(red) << 16 | static_cast<Uint32>(green) << 8 | blue, alpha))
    return;
  // An opaque fill covers what lies under it: no blending needed, and the
  // software renderer fills far faster without.
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
  SDL_RenderFillRect(renderer_, &r);
}

// Copies a band of the colour down the rectangle, a strip at a time: a band
// as wide as the widest such fill and a few rows tall is quick to make, where
// a block of the whole window would cost more to make than the blending
// saves. False when no band can be made: the caller fills.
bool SdlCanvas::CopyBand(const SDL_Rect& r, Uint32 rgb, Uint8 alpha) {
  ColourBand& b = bands_[rgb];
  b.lastUsed = frame_;
  if (!b.texture || b.width < r.w) {
    if (b.texture) SDL_DestroyTexture(b.texture);
    b.width = std::max(b.width, r.w);
    b.height = kBandRows;
    // Three bytes of colour and none of opacity, so that the copy blends at
    // the texture's own opacity alone.
    b.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, b.width, b.height);
    if (b.texture) {
      const std::vector<Uint32> pixels(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height),
                                       0xFF000000u | rgb);
      if (SDL_UpdateTexture(b.texture, nullptr, pixels.data(), b.width * 4) != 0) {
        SDL_DestroyTexture(b.texture);
        b.texture = nullptr;
      }
    }
    if (!b.texture) {
      bands_.erase(rgb);
      return false;
    }
  }
  // An opaque band covers what lies under it, as an opaque fill does.
  SDL_SetTextureBlendMode(b.texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(b.texture, alpha);
  for (int y = 0; y < r.h; y += b.height) {
    const int rows = std::min(b.height, r.h - y);
    const SDL_Rect part{0, 0, r.w, rows};
    const SDL_Rect strip{r.x, r.y + y, r.w, rows};
    // A strip that fails stays as it is: filling the whole rectangle now
    // would blend the strips done twice.
    SDL_RenderCopy(renderer_, b.texture, &part, &strip);
  }
  return true;
}

void SdlCanvas::DrawPicture(const DrawCommand& c) {
  const PictureEntry* e = PictureTexture(c.picture);
  if (!e || !e->texture) {
    Fill(c);
    return;
  }
  SDL_Texture* texture = e->texture;
  const Uint8 alpha = Byte(c.color.a);
  const bool opaque = alpha == 255 && e->opaque;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  const SDL_Rect r = OnPixels(c.rect);
  SDL_RenderCopy(renderer_, texture, nullptr, &r);
}

void SdlCanvas::DrawText(const DrawCommand& c) {
  if (!fonts_.hasFont()) return;
  const TextEntry& e = TextTexture(KeyOf(c));
  if (!e.texture) return;
  // Rendered in the label's colour: only a fading label is modulated.
  SDL_SetTextureAlphaMod(e.texture, Byte(c.color.a));
  const SDL_Rect r =
      OnPixels(PlaceText(c.rect, static_cast<float>(e.width), static_cast<float>(e.height), c.align, c.scale));
  SDL_RenderCopy(renderer_, e.texture, nullptr, &r);
}

SdlCanvas::TextKey SdlCanvas::KeyOf(const DrawCommand& c) const {
  const int size = std::max(1, static_cast<int>(std::lround(c.fontPixels)));
  const int wrap = std::max(0, static_cast<int>(std::lround(c.wrapPixels)));
  const Uint32 rgb = static_cast<Uint32>(Byte(c.color.r)) << 16 | static_cast<Uint32>(Byte(c.color.g)) << 8 | Byte(c.color.b);
  return {c.text, size, wrap, static_cast<int>(c.align), rgb};
}

Vec2 SdlCanvas::TextSize(const DrawCommand& c) {
  if (!fonts_.hasFont() || c.kind != DrawCommand::Kind::Text) return {};
  const TextEntry& e = TextTexture(KeyOf(c));
  if (!e.texture) return {};
  return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

const SdlCanvas::TextEntry& SdlCanvas::TextTexture(const TextKey& key) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  TextEntry e;
  e.lastUsed = frame_;
  const auto& [text, size, wrap, align, rgb] = key;
  if (TTF_Font* font = fonts_.OfSize(fonts_.FittingSize(text, size, wrap))) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    const int ttfAlign = align == static_cast<int>(TextAlign::Left)    ? TTF_WRAPPED_ALIGN_LEFT
                         : align == static_cast<int>(TextAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(font, ttfAlign);
#endif
    // In the label's own colour: the software renderer copies a texture
    // that it need not tint several times faster, and labels change colour
    // seldom (clips fade them, which only the opacity does).
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrap));
    if (surface) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      e.width = surface->w;
      e.height = surface->h;
      SDL_FreeSurface(surface);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return texts_.emplace(key, e).first->second;
}

const SdlCanvas::PictureEntry* SdlCanvas::PictureTexture(const PictureRef& picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end()) {
    // The same address may have been given to a new picture after the old
    // one went; the weak reference tells them apart.
    if (it->second.picture.lock() == picture) {
      it->second.lastUsed = frame_;
      return &it->second;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    pictures_.erase(it);
  }
  if (!picture->hasPixels()) return nullptr;
  PictureEntry e;
  e.picture = picture;
  e.lastUsed = frame_;
  e.opaque = AllOpaque(*picture);
  e.texture = e.opaque ? WindowFormatTexture(*picture) : nullptr;
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width,
                                  picture->height);
    if (e.texture) SDL_UpdateTexture(e.texture, nullptr, picture->rgba.data(), picture->width * 4);
  }
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn smaller than they are decoded (tiles), and the
    // enlarged one close to its size: smooth either way.
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    // The texture is now the picture's only copy that is needed: a level
    // picture lets its pixels go, and its texture stays while it lives.
    picture->ReleasePixels();
    e.kept = !picture->hasPixels();
  } else {
    std::fprintf(stderr, "picwords: cannot make a texture of picture %s: %s\n", picture->name.c_str(), SDL_GetError());
  }
  return &(pictures_[picture.get()] = e);
}

// An opaque picture in the window's own pixel format, converted once here:
// the software renderer otherwise converts it on every copy. Null where the
// window's format has no four bytes a pixel, or there is no window.
SDL_Texture* SdlCanvas::WindowFormatTexture(const Picture& picture) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format)) return nullptr;
  const int pitch = picture.width * 4;
  std::vector<Uint32> converted(picture.rgba.size() / 4);
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // The usual window format, by hand: several times faster than the
    // general conversion.
    const Uint8* in = picture.rgba.data();
    for (std::size_t i = 0; i < converted.size(); ++i, in += 4)
      converted[i] = 0xFF000000u | static_cast<Uint32>(in[0]) << 16 | static_cast<Uint32>(in[1]) << 8 | in[2];
  } else if (SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), pitch,
                               format, converted.data(), pitch) != 0) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture && SDL_UpdateTexture(texture, nullptr, converted.data(), pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  return texture;
}

void SdlCanvas::MakeTexturesAhead() {
  for (const PictureRef& picture : TakeDrawAhead()) PictureTexture(picture);
}

namespace {
// Drops the textures of a cache kept by use that went unused for a while.
template <typename Cache>
void DropUnused(Cache& cache, long frame) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void SdlCanvas::Sweep() {
  DropUnused(bands_, frame_);
  DropUnused(texts_, frame_);
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const bool unused = !it->second.kept && frame_ - it->second.lastUsed > kKeepFrames;
    if (it->second.picture.expired() || unused) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::desktop
