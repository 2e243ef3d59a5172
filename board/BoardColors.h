#pragma once
// The board's neutral colours.

#include "platform/types.h"

namespace board {
// Outline of a tile that is not highlighted.
inline constexpr platform::Color kOutlineGrey = platform::Color::FromBytes(168, 168, 168);
// Letters of an unselected letter tile: the float 0.196, not 50/255.
inline constexpr platform::Color kLetterGrey{0.196f, 0.196f, 0.196f, 1.0f};
inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace board
