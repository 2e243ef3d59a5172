#pragma once
// Bringing a decoded picture down to the size it is drawn at, past what
// JPEG's own halvings reach: a 512-pixel picture drawn at 368 keeps half the
// texture memory. The shrink takes its source a row at a time, so the
// decoder feeds it as the rows come and the picture never exists in memory
// at its decoded size.

#include <cstdint>
#include <vector>


namespace platform {

// Shrinks a picture of `width` x `height` RGBA pixels, given row by row from
// the top, so that its shorter side is `side` pixels and the other in
// proportion. Each output row is written once, into the caller's buffer of
// OutWidth() x OutHeight() pixels, as soon as the rows under it are in.
class RowShrink {
 public:
  RowShrink(int width, int height, int side);

  // False when the picture is no larger than `side`, or too thin to blend:
  // it is kept as it is, and Take() does nothing.
  bool Shrinks() const { return shrinks_; }
  int OutWidth() const { return outWidth_; }
  int OutHeight() const { return outHeight_; }

  // The next source row (width * 4 bytes); output rows it completes go to
  // `out`. Rows past the last are ignored.
  void Take(const std::uint8_t* row, std::uint8_t* out);
  // Every output row has been written.
  bool Done() const { return emitted_ == outHeight_; }

 private:
  struct Tap {
    int at;
    int next;  // weight of at + 1, in 256ths
  };
  static std::vector<Tap> Taps(int from, int to);

  int height_ = 0;
  int outWidth_ = 0, outHeight_ = 0;
  bool shrinks_ = false;
  std::vector<Tap> xs_, ys_;
  std::vector<bool> used_;  // source rows that some output row blends
  // The last two used source rows, blended across, in 8.8 fixed point.
  std::vector<std::uint16_t> upper_, lower_;
  int taken_ = 0;
  int emitted_ = 0;
};

}  // namespace platform
