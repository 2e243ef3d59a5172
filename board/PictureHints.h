#pragma once
// What a picture tap asks of the hints: to show again the tiles already
// bought for the picked word. The hints live in a subsystem above the board
// and implement this on a component beside the picture tiles' own.

class PictureHints {
 public:
  virtual ~PictureHints() = default;
  // The next-tile hint; the picture tap passes true (the free re-show).
  virtual void SmallHint(bool buyed) = 0;
};
