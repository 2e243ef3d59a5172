#include "platform/desktop/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

void FramePacing::Note(const FrameActivity& f) {
  const bool busy = f.input || f.presented || f.clipsMoving || f.loadPending || f.handedOver || f.soundStarted;
  quietFrames_ = busy ? 0 : std::min(quietFrames_ + 1, kQuietFramesBeforeWaiting);
}

std::optional<long> FramePacing::WaitMilliseconds(double toNextRoutine, double toEnd) const {
  if (!quiet()) return std::nullopt;
  // NaN counts as due now.
  const double seconds = std::min(std::isnan(toNextRoutine) ? 0.0 : toNextRoutine, std::isnan(toEnd) ? 0.0 : toEnd);
  if (std::isinf(seconds)) return -1;
  if (seconds <= 0) return std::nullopt;
  // A day at most: the window system's wait takes 32-bit milliseconds.
  return static_cast<long>(std::ceil(std::min(seconds, 86400.0) * 1000.0));
}

}  // namespace platform::desktop
