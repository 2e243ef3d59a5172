// The front end's say in how a level's content loads: the size pictures are
// drawn at, and how long a frame may wait for the content.

#include <algorithm>
#include <atomic>

#include "platform/bundles.h"

namespace platform {
namespace {
// The enlarged picture is 4.6 of the screen's 10 units tall: 368 pixels in
// the default 800-pixel window.
std::atomic<int> drawSide{368};
std::atomic<int> contentWait{-1};

// Twenty pictures of 1024 x 1024, more than any window draws them at, fit.
constexpr std::size_t kLevelPixelBudget = 24u * 1000u * 1000u;
}  // namespace

int PictureDrawSide() { return drawSide.load(); }
void SetPictureDrawSide(int pixels) { drawSide.store(pixels > 0 ? std::min(pixels, kMaxPictureSide) : 0); }
PictureLimits LevelPictureLimits() { return {PictureDrawSide(), kLevelPixelBudget}; }

int ContentWait() { return contentWait.load(); }
void SetContentWait(int milliseconds) { contentWait.store(milliseconds < 0 ? -1 : milliseconds); }

}  // namespace platform
