#include "platform/core/picture_shrink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Red in the low byte, whatever the machine's byte order.
std::uint32_t Pixel(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Where output pixel i samples the source, as a pixel and a weight of the
// next one. Halvings are done by the decoder, so this shrinks by less than
// two and a linear blend of neighbours loses nothing visible.
std::vector<RowShrink::Tap> RowShrink::Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double x = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
    const int at = std::min(static_cast<int>(x), from - 2 < 0 ? 0 : from - 2);
    taps[static_cast<size_t>(i)] = {at, static_cast<int>(std::lround((x - at) * 256))};
  }
  return taps;
}

RowShrink::RowShrink(int width, int height, int side) : height_(height), outWidth_(width), outHeight_(height) {
  const int shorter = std::min(width, height);
  shrinks_ = side > 0 && shorter > side && width >= 2 && height >= 2;
  if (!shrinks_) return;
  outWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * side / shorter)));
  outHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * side / shorter)));
  xs_ = Taps(width, outWidth_);
  ys_ = Taps(height, outHeight_);
  used_.assign(static_cast<size_t>(height), false);
  for (const Tap& t : ys_) used_[static_cast<size_t>(t.at)] = used_[static_cast<size_t>(t.at + 1)] = true;
  upper_.resize(static_cast<size_t>(outWidth_) * 4);
  lower_.resize(static_cast<size_t>(outWidth_) * 4);
}

void RowShrink::Take(const std::uint8_t* row, std::uint8_t* out) {
  if (!shrinks_ || taken_ >= height_) return;
  const int r = taken_++;
  if (!used_[static_cast<size_t>(r)]) return;
  std::swap(upper_, lower_);
  // Blended across: a pixel's red and blue, and its green and alpha, blend
  // as pairs in one 32-bit product each (255 * 256 fits a 16-bit lane).
  std::uint16_t* across = lower_.data();
  for (const Tap& t : xs_) {
    const std::uint32_t a = Pixel(row + static_cast<size_t>(t.at) * 4);
    const std::uint32_t b = Pixel(row + static_cast<size_t>(t.at) * 4 + 4);
    const std::uint32_t wx = static_cast<std::uint32_t>(t.next), wa = 256 - wx;
    const std::uint32_t even = (a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wx;
    const std::uint32_t odd = ((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wx;
    across[0] = static_cast<std::uint16_t>(even);
    across[1] = static_cast<std::uint16_t>(odd);
    across[2] = static_cast<std::uint16_t>(even >> 16);
    across[3] = static_cast<std::uint16_t>(odd >> 16);
    across += 4;
  }
  // An output row blends two neighbouring source rows, both used, so the
  // one above this row is in upper_: every output row ending here is done.
  const size_t outStride = static_cast<size_t>(outWidth_) * 4;
  while (emitted_ < outHeight_ && ys_[static_cast<size_t>(emitted_)].at + 1 == r) {
    const std::uint32_t wy = static_cast<std::uint32_t>(ys_[static_cast<size_t>(emitted_)].next), wa = 256 - wy;
    std::uint8_t* dst = out + outStride * static_cast<size_t>(emitted_);
    for (size_t k = 0; k < outStride; ++k)
      dst[k] = static_cast<std::uint8_t>((upper_[k] * wa + lower_[k] * wy + (1u << 15)) >> 16);
    ++emitted_;
  }
}

}  // namespace platform
