#pragma once
// Level content: pictures and text items, and the content bundles (zip
// archives) they are loaded from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixel_memory.h"

namespace platform {

// A decoded picture: RGBA pixels, row by row from the top.
//
// Pictures are shared read-only (PictureRef). A front end that has copied
// the pixels into a texture may drop them with ReleasePixels() when the
// picture allows it (`releasable`, set for level pictures): a level's
// pictures then live once, on the screen's side, and the picture stays the
// texture's key; dropped pixels go back to the system at once. The headless
// front end never drops them, so tests read them.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  mutable Pixels rgba;
  bool releasable = false;

  bool hasPixels() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  void ReleasePixels() const {
    if (releasable) Pixels().swap(rgba);
  }
};
using PictureRef = std::shared_ptr<const Picture>;

// A text asset: its name and its text (the bytes decoded as UTF-8).
struct TextItem {
  std::string name;
  std::string text;
};

// What a level asks of its pictures as they are decoded.
struct PictureLimits {
  // The side in pixels at which a picture is drawn at most; a picture whose
  // shorter side is larger comes down to it (by halvings while decoding,
  // then a shrink). 0: decode as stored.
  int drawSide = 0;
  // Decoded pixels of all the pictures of one load together.
  std::size_t pixelBudget = 0;
};

// The pictures of one load, in the order asked for, up to the first one
// that could not be loaded (`failedPath`, empty when none failed).
struct PictureBatch {
  std::vector<PictureRef> pictures;
  std::string failedPath;
  std::string reason;
};

// A content bundle opened from a file. Assets loaded from it stay usable
// after it is unloaded. Nothing in a bundle is trusted: a damaged, oversized
// or hostile entry gives a failed load, and lastError() says why.
class ContentBundle {
 public:
  virtual ~ContentBundle() = default;
  // Where the bundle came from (its file), for log lines.
  virtual std::string name() const { return {}; }
  virtual bool Contains(const std::string& assetPath) const = 0;
  // One picture, decoded at the size it is stored.
  virtual PictureRef LoadPicture(const std::string& assetPath) = 0;
  virtual std::optional<TextItem> LoadText(const std::string& assetPath) = 0;
  // Why the last failed load failed.
  virtual std::string lastError() const { return {}; }
  // The pictures among `candidates` that the bundle holds, in that order,
  // decoded within `limits`; candidates it does not hold are skipped. The
  // first picture that fails ends the batch. This one decodes them one by
  // one; a bundle may decode them together.
  virtual PictureBatch LoadPictures(const std::vector<std::string>& candidates, const PictureLimits& limits);
  virtual void Unload() = 0;
};

// Opens the bundle file at `path`; nothing when it cannot be opened, with
// the reason in `error` when given.
std::unique_ptr<ContentBundle> OpenContentBundle(const std::string& path, std::string* error = nullptr);

// The limits of a level's pictures: drawn at most at the enlarged picture's
// size (PictureDrawSide), and a pixel budget that twenty of them fit in many
// times over.
PictureLimits LevelPictureLimits();
// The enlarged picture's side in pixels, as the front end draws it. The
// desktop sets it from its window; the default suits its default window.
int PictureDrawSide();
void SetPictureDrawSide(int pixels);

// Bounds on what a bundle may hold.
constexpr std::size_t kMaxPictureBytes = 16u * 1024u * 1024u;  // one JPEG entry
constexpr std::size_t kMaxBatchBytes = 64u * 1024u * 1024u;    // the JPEG entries of one load
constexpr std::size_t kMaxWordFileBytes = 4096;                // a word file is a few lines
constexpr int kMaxPictureSide = 4096;
constexpr int kMaxProgressiveScans = 32;

}  // namespace platform

namespace platform {
// How long the frame that opens a level waits for the level's content, in
// milliseconds; a load that takes longer is looked at again in later frames
// while the waiting panel shows. -1 (the default): until it is in.
int ContentWait();
void SetContentWait(int milliseconds);
}  // namespace platform
