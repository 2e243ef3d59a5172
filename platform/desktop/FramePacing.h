#pragma once
// When the desktop window may stop running frames and wait for events: only
// after a few frames in a row in which nothing happened and nothing moved, so
// that work a component leaves for its next frame still gets that frame.

#include <optional>

namespace platform::desktop {

// What one frame saw.
struct FrameActivity {
  bool input = false;         // a tap, a key or a window change arrived
  bool presented = false;     // its drawing differed from the one shown
  bool clipsMoving = false;   // some clip advances
  bool loadPending = false;   // a screen load waits
  bool handedOver = false;    // work handed over from another thread waits
  bool soundStarted = false;  // the game played a sound
};

// Frames in a row with nothing going on before the window waits.
inline constexpr int kQuietFramesBeforeWaiting = 3;

class FramePacing {
 public:
  void Note(const FrameActivity& frame);
  bool quiet() const { return quietFrames_ >= kQuietFramesBeforeWaiting; }

  // How long the window may wait for an event after the last frame, given
  // the seconds until the next routine is due (infinite when none is) and
  // until the run must end (infinite when it need not): nothing when it
  // must run the next frame now, otherwise whole milliseconds rounded up so
  // that the due frame never comes early, or -1 to wait for an event alone.
  std::optional<long> WaitMilliseconds(double toNextRoutine, double toEnd) const;

 private:
  int quietFrames_ = 0;
};

}  // namespace platform::desktop
