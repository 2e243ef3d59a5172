#pragma once
// Executes a frame's draw list on an SDL renderer: plain fills, pictures as
// textures made once per picture (a level picture then drops its pixels), and
// text rendered with SDL_ttf and kept while it is in use. Rectangles are laid
// on whole pixels edge by edge, so that neighbours share their edges.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/FontSizes.h"

namespace platform::desktop {

class SdlCanvas {
 public:
  // `fontPath` empty: text is not drawn.
  SdlCanvas(SDL_Renderer* renderer, std::string fontPath);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Draws the list over the world's area of the window: the bars dark, the
  // world white under whatever the screen puts there.
  void Draw(const std::vector<DrawCommand>& commands, const Viewport& view);

  // The size in pixels at which the text of a Text command is drawn, before
  // the object's scale (0 x 0 when it draws nothing).
  Vec2 TextSize(const DrawCommand& c);

  // Makes the textures of the pictures that are about to be drawn
  // (platform::DrawAhead), for a window that has time before it waits.
  void MakeTexturesAhead();

  std::size_t cachedTexts() const { return texts_.size(); }
  std::size_t cachedPictures() const { return pictures_.size(); }

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;  // null: the text renders as nothing
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  struct PictureEntry {
    std::weak_ptr<const Picture> picture;
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    bool kept = false;    // the picture has let its pixels go: the texture stays while it lives
    bool opaque = false;  // every pixel is opaque: drawn without blending unless faded
  };
  // A band of one colour, copied instead of a large fill: the software
  // renderer copies rows (and blends them at a fixed opacity) several times
  // faster than it fills them, the blend one pixel at a time.
  struct ColourBand {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  // Text, font size, wrap width, alignment and colour (0xRRGGBB).
  using TextKey = std::tuple<std::string, int, int, int, Uint32>;

  void Fill(const DrawCommand& c);
  void FillRect(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha);
  bool CopyBand(const SDL_Rect& r, Uint32 rgb, Uint8 alpha);
  void DrawPicture(const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  TextKey KeyOf(const DrawCommand& c) const;
  const TextEntry& TextTexture(const TextKey& key);
  const PictureEntry* PictureTexture(const PictureRef& picture);
  void Sweep();
  SDL_Texture* WindowFormatTexture(const Picture& picture);

  SDL_Renderer* renderer_;
  FontSizes fonts_;
  std::map<TextKey, TextEntry> texts_;
  std::map<const Picture*, PictureEntry> pictures_;
  std::map<Uint32, ColourBand> bands_;  // by colour, 0xRRGGBB
  long frame_ = 0;
};

}  // namespace platform::desktop
