#pragma once
// The timings a run reports on standard error when asked: the start-up
// phases, the first presented frame, how long after a tap a new screen was
// shown, and at the end which frames were presented. Silent when not asked.

#include <chrono>
#include <string>
#include <vector>

namespace platform::desktop {

class RunTimings {
 public:
  using Clock = std::chrono::steady_clock;
  RunTimings(bool enabled, Clock::time_point startedAt);

  // A start-up phase ended now: "timings: start-up PHASE N ms" (since the
  // previous phase or the start).
  void Phase(const char* phase);
  // A tap or click reached the game.
  void Tapped();
  // Frame `frame` was presented while screen `screen` was active, its game
  // part having taken `gameMs` and its drawing and presenting `drawMs`. The
  // first one reports the time from the start; the first after the active
  // screen changed reports the time since the tap that led there.
  void Presented(long frame, int screen, double gameMs, double drawMs);
  // "timings: presented P of F frames: 1-3 40-52"
  void Finish(long frames) const;

  // Frame ranges, "1-3 7 9-12".
  static std::string Ranges(const std::vector<long>& frames);

 private:
  double MillisecondsSince(Clock::time_point t) const;
  bool enabled_;
  Clock::time_point startedAt_, phaseStart_;
  Clock::time_point tappedAt_{};
  bool tapped_ = false;
  int shownScreen_ = -1;
  std::vector<long> presented_;
};

}  // namespace platform::desktop
