/*
 * Decodes a screenshot into packed 0xRRGGBB pixels that callers look up by column and row. Read
 * loads the whole file, takes size, depth and compression from fixed header offsets, and returns
 * nullopt for an unreadable file or a format it does not handle. It then copies the rows from the
 * top down, using the channel masks and Shift to bring each colour to its place, and drops alpha.
 */
#pragma once
// Reads the window's screenshots: uncompressed BMP files of 24 or 32 bits a
// pixel, as SDL writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace bmp {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row from the top
  std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Little-endian. The top byte is cast first because shifting a promoted int by 24 could reach its
// sign bit.
inline std::uint32_t U32(const std::vector<std::uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Counts the zero bits below the mask: 0xFF00 gives 8. An empty mask gives 0 instead of looping
// forever.
inline int Shift(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

inline std::optional<Image> Read(const std::string& path) {
  auto bytes = platform::Files::ReadAllBytes(path);
  if (!bytes || bytes->size() < 54 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return std::nullopt;
  const auto& d = *bytes;
  const std::uint32_t offset = U32(d, 10);
  const std::uint32_t headerSize = U32(d, 14);
  const int width = static_cast<int>(U32(d, 18));
  const int rawHeight = static_cast<int>(U32(d, 22));
  const int bits = d[28] | d[29] << 8;
  const std::uint32_t compression = U32(d, 30);
  if (width <= 0 || rawHeight == 0 || (bits != 24 && bits != 32)) return std::nullopt;
  std::uint32_t rMask = 0xFF0000, gMask = 0xFF00, bMask = 0xFF;
  if (compression == 3 && headerSize >= 52) {  // bit fields
    rMask = U32(d, 54);
    gMask = U32(d, 58);
    bMask = U32(d, 62);
  } else if (compression != 0) {
    return std::nullopt;
  }
  // A positive height means the file stores the bottom row first, a negative one the top row.
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and fill 12.
  const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) / 8 + 3) & ~static_cast<size_t>(3);
  if (offset + stride * static_cast<size_t>(height) > d.size()) return std::nullopt;
  Image img;
  img.width = width;
  img.height = height;
  img.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const size_t at = row + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
      // A 24-bit pixel is put together from three bytes, as U32 would read a fourth beyond it.
      std::uint32_t px = bits == 32 ? U32(d, at) : (d[at] | d[at + 1] << 8 | d[at + 2] << 16);
      const std::uint32_t r = (px & rMask) >> Shift(rMask), g = (px & gMask) >> Shift(gMask), b = (px & bMask) >> Shift(bMask);
      img.rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
    }
  }
  return img;
}

}  // namespace bmp
