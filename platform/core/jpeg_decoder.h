#pragma once
// JPEG decoding of bundle pictures, straight into RGBA, at the size the
// picture is drawn at: scaled down by halvings while decoding, and shrunk
// the rest of the way as the rows come. Bounded: dimensions,
// progressive scans, libjpeg's working memory. A failure gives the reason,
// in libjpeg's words where it has them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bundles.h"

namespace platform::jpeg {

// The size a picture comes out of the decoder's halvings at `drawSide`,
// before the shrink (0: as stored).
struct Size {
  int width = 0;
  int height = 0;
};

// Reads only the header: false, with the reason, when the data is no JPEG
// the game can show.
bool Measure(const std::uint8_t* data, std::size_t size, int drawSide, Size& out, std::string& reason);

// A decoding thread's working rows, kept from picture to picture; a few
// rows of a picture, never a whole one.
struct Scratch {
  Pixels rows;
};

// Decodes the whole picture into `out` (width, height, rgba), its shorter
// side brought down to `drawSide` when it is larger. Gives up with reason
// "cancelled" as soon as `cancel` is set. Uses `scratch` when given, else
// rows of its own.
bool Decode(const std::uint8_t* data, std::size_t size, int drawSide, Picture& out, std::string& reason,
            const std::atomic<bool>* cancel = nullptr, Scratch* scratch = nullptr);

// The scale, in eighths, at which a picture of these sides covers a square
// of `drawSide` pixels: the smallest of 1, 2, 4 that does, else 8.
int EighthsFor(int width, int height, int drawSide);

}  // namespace platform::jpeg
