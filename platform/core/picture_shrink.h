#pragma once
// Bringing a decoded picture down to the size it is drawn at, past what
// JPEG's own halvings reach: a 512-pixel picture drawn at 368 keeps half the
// texture memory.

#include "platform/bundles.h"

namespace platform {

// Shrinks `picture` (RGBA) so that its shorter side is `side` pixels, the
// other in proportion; a picture no larger is left as it is.
void ShrinkToSide(Picture& picture, int side);

}  // namespace platform
