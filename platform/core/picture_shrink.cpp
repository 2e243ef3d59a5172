#include "platform/core/picture_shrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Where output pixel i samples the source, as a pixel and a weight of the
// next one in 256ths. Halvings are done by the decoder, so this shrinks by
// less than two and a linear blend of neighbours loses nothing visible.
struct Tap {
  int at;
  int next;  // weight of at + 1
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double x = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
    const int at = std::min(static_cast<int>(x), from - 2 < 0 ? 0 : from - 2);
    taps[static_cast<size_t>(i)] = {at, static_cast<int>(std::lround((x - at) * 256))};
  }
  return taps;
}

// Red in the low byte, whatever the machine's byte order.
std::uint32_t Pixel(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One source row blended across: 8.8 fixed point, four channels a pixel.
// A pixel's red and blue, and its green and alpha, blend as pairs in one
// 32-bit product each: 255 * 256 fits a 16-bit lane.
void Across(const std::uint8_t* row, const std::vector<Tap>& xs, std::uint16_t* out) {
  for (const Tap& t : xs) {
    const std::uint32_t a = Pixel(row + static_cast<size_t>(t.at) * 4);
    const std::uint32_t b = Pixel(row + static_cast<size_t>(t.at) * 4 + 4);
    const std::uint32_t wx = static_cast<std::uint32_t>(t.next), wa = 256 - wx;
    const std::uint32_t even = (a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wx;
    const std::uint32_t odd = ((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wx;
    out[0] = static_cast<std::uint16_t>(even);
    out[1] = static_cast<std::uint16_t>(odd);
    out[2] = static_cast<std::uint16_t>(even >> 16);
    out[3] = static_cast<std::uint16_t>(odd >> 16);
    out += 4;
  }
}

}  // namespace

void ShrinkToSide(Picture& picture, int side) {
  const int w = picture.width, h = picture.height;
  const int shorter = std::min(w, h);
  if (side <= 0 || shorter <= side || w < 2 || h < 2 || !picture.hasPixels()) return;
  const int W = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * side / shorter)));
  const int H = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * side / shorter)));
  const std::vector<Tap> xs = Taps(w, W), ys = Taps(h, H);
  const size_t stride = static_cast<size_t>(w) * 4, outStride = static_cast<size_t>(W) * 4;
  std::vector<std::uint8_t> out(outStride * static_cast<size_t>(H));
  // Each source row is blended across once and kept while the rows below
  // it need it; the rows then blend down.
  std::vector<std::uint16_t> upper(outStride), lower(outStride);
  int upperRow = -1, lowerRow = -1;
  const std::uint8_t* src = picture.rgba.data();
  std::uint8_t* dst = out.data();
  for (const Tap& ty : ys) {
    if (upperRow != ty.at) {
      if (lowerRow == ty.at) {
        std::swap(upper, lower);
      } else {
        Across(src + stride * static_cast<size_t>(ty.at), xs, upper.data());
      }
      upperRow = ty.at;
      lowerRow = -1;
    }
    if (lowerRow != ty.at + 1) {
      Across(src + stride * static_cast<size_t>(ty.at + 1), xs, lower.data());
      lowerRow = ty.at + 1;
    }
    const std::uint32_t wy = static_cast<std::uint32_t>(ty.next), wa = 256 - wy;
    for (size_t k = 0; k < outStride; ++k)
      dst[k] = static_cast<std::uint8_t>((upper[k] * wa + lower[k] * wy + (1u << 15)) >> 16);
    dst += outStride;
  }
  picture.rgba = std::move(out);
  picture.width = W;
  picture.height = H;
}

}  // namespace platform
