/*
 * Measures a run on a steady clock and prints to standard error. A phase is timed from the end of
 * the one before, so phases must be reported in the order they end. Presented frame numbers gather
 * in a list whose emptiness marks the first presentation and which is printed as ranges at the
 * end.
 */
#include "platform/desktop/RunTimings.h"

#include <cstdio>

namespace platform::desktop {

RunTimings::RunTimings(bool enabled, Clock::time_point startedAt)
    : enabled_(enabled), startedAt_(startedAt), phaseStart_(startedAt) {}

double RunTimings::MillisecondsSince(Clock::time_point t) const {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void RunTimings::Phase(const char* phase) {
  if (!enabled_) return;
  std::fprintf(stderr, "timings: start-up %s %.1f ms\n", phase, MillisecondsSince(phaseStart_));
  // Read anew after printing, so the time the print takes falls in no phase.
  phaseStart_ = Clock::now();
}

void RunTimings::Tapped() {
  tappedAt_ = Clock::now();
  tapped_ = true;
}

void RunTimings::Presented(long frame, int screen, double gameMs, double drawMs) {
  if (!enabled_) return;
  if (presented_.empty())
    std::fprintf(stderr, "timings: first frame presented %.1f ms after the start\n", MillisecondsSince(startedAt_));
  else if (screen != shownScreen_ && tapped_)
    std::fprintf(stderr, "timings: screen %d presented %.1f ms after the tap (game %.1f ms, drawing %.1f ms)\n", screen,
                 MillisecondsSince(tappedAt_), gameMs, drawMs);
  shownScreen_ = screen;
  presented_.push_back(frame);
  // The first frame's line is read by whoever measures the start as it comes.
  std::fflush(stderr);
}

void RunTimings::Finish(long frames) const {
  if (!enabled_) return;
  std::fprintf(stderr, "timings: presented %zu of %ld frames: %s\n", presented_.size(), frames,
               Ranges(presented_).c_str());
}

std::string RunTimings::Ranges(const std::vector<long>& frames) {
  std::string out;
  for (size_t i = 0; i < frames.size();) {
    // Frames 1, 2, 3, 7 give "1-3 7": j runs to the end of the consecutive numbers and i resumes
    // after it.
    size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
    if (!out.empty()) out += ' ';
    out += std::to_string(frames[i]);
    if (j > i) out += '-' + std::to_string(frames[j]);
    i = j + 1;
  }
  return out;
}

}  // namespace platform::desktop
