#pragma once
// Level content: pictures and text items, and the content bundles (zip
// archives) they are loaded from.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: RGBA pixels, row by row from the top.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
using PictureRef = std::shared_ptr<const Picture>;

// A text asset: its name and its text (the bytes decoded as UTF-8).
struct TextItem {
  std::string name;
  std::string text;
};

// A content bundle opened from a file. Assets loaded from it stay usable
// after it is unloaded.
class ContentBundle {
 public:
  virtual ~ContentBundle() = default;
  virtual bool Contains(const std::string& assetPath) const = 0;
  virtual PictureRef LoadPicture(const std::string& assetPath) = 0;
  virtual std::optional<TextItem> LoadText(const std::string& assetPath) = 0;
  virtual void Unload() = 0;
};

// Opens the bundle file at `path`; nothing when it cannot be opened.
std::unique_ptr<ContentBundle> OpenContentBundle(const std::string& path);

}  // namespace platform
