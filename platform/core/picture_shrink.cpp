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

}  // namespace

void ShrinkToSide(Picture& picture, int side) {
  const int w = picture.width, h = picture.height;
  const int shorter = std::min(w, h);
  if (side <= 0 || shorter <= side || w < 2 || h < 2 || !picture.HasPixels()) return;
  const int W = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * side / shorter)));
  const int H = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * side / shorter)));
  const std::vector<Tap> xs = Taps(w, W), ys = Taps(h, H);
  std::vector<std::uint8_t> out(static_cast<size_t>(W) * H * 4);
  const std::uint8_t* src = picture.rgba.data();
  const size_t stride = static_cast<size_t>(w) * 4;
  std::uint8_t* dst = out.data();
  for (const Tap& ty : ys) {
    const std::uint8_t* r0 = src + stride * static_cast<size_t>(ty.at);
    const std::uint8_t* r1 = r0 + stride;
    const int wy = ty.next;
    for (const Tap& tx : xs) {
      const size_t a = static_cast<size_t>(tx.at) * 4;
      const int wx = tx.next;
      for (int c = 0; c < 4; ++c) {
        const int top = r0[a + c] * (256 - wx) + r0[a + 4 + c] * wx;
        const int bottom = r1[a + c] * (256 - wx) + r1[a + 4 + c] * wx;
        *dst++ = static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
      }
    }
  }
  picture.rgba = std::move(out);
  picture.width = W;
  picture.height = H;
}

}  // namespace platform
