#pragma once
// Pictures that are about to be drawn: a level's pictures loaded before the
// player opens it. A front end that keeps textures may make theirs while it
// has nothing else to do, so that the frame that first shows them does not.
// Only the newest list is kept, and only weakly: a picture that nobody holds
// any more is not made.

#include <vector>

#include "platform/bundles.h"

namespace platform {

// Replaces the list. Safe from any thread.
void DrawAhead(const std::vector<PictureRef>& pictures);
// The pictures of the list that still live; the list is emptied.
std::vector<PictureRef> TakeDrawAhead();

}  // namespace platform
