// When the window runs frames and when it waits for events.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/desktop/FramePacing.h"

namespace {
using platform::desktop::FrameActivity;
using platform::desktop::FramePacing;
using platform::desktop::kQuietFramesBeforeWaiting;
// Infinity stands for no routine pending or no end set.
constexpr double kNever = std::numeric_limits<double>::infinity();

// An empty FrameActivity has every flag false, which is what counts as a quiet frame.
void Quiet(FramePacing& p, int frames) {
  for (int i = 0; i < frames; ++i) p.Note({});
}

TEST(FramePacing, AnythingGoingOnKeepsTheFramesComingAndOnlyAQuietRunLetsTheWindowWait) {
  const struct {
    const char* what;
    FrameActivity frame;
  } busy[] = {
      {"input", {true, false, false, false, false, false}},
      {"a new drawing", {false, true, false, false, false, false}},
      {"a moving clip", {false, false, true, false, false, false}},
      {"a screen load", {false, false, false, true, false, false}},
      {"handed-over work", {false, false, false, false, true, false}},
      {"a sound", {false, false, false, false, false, true}},
  };
  for (const auto& b : busy) {
    FramePacing p;
    Quiet(p, kQuietFramesBeforeWaiting);
    ASSERT_TRUE(p.quiet());
    p.Note(b.frame);
    // No value means run the next frame at once; -1 is a value and means wait without a limit. One
    // busy frame starts the count again, so one quiet frame short of the full number there is
    // still no wait.
    EXPECT_FALSE(p.WaitMilliseconds(kNever, kNever)) << b.what;
    Quiet(p, kQuietFramesBeforeWaiting - 1);
    EXPECT_FALSE(p.WaitMilliseconds(kNever, kNever)) << b.what << ": the frames after it run too";
    Quiet(p, 1);
    EXPECT_EQ(p.WaitMilliseconds(kNever, kNever), -1) << b.what;
  }
}

TEST(FramePacing, AQuietWindowWaitsUntilTheNextRoutineOrTheEndAndNeverWakesEarly) {
  FramePacing p;
  Quiet(p, kQuietFramesBeforeWaiting);
  // The nearer of the two times decides, rounded up to whole milliseconds: 0.3001 s gives 301, so
  // the window never wakes before the routine is due. Times that are due, past or not a number
  // give no wait, and very long ones stop at 86400000 ms, one day.
  const struct {
    double routine, end;
    std::optional<long> want;
  } cases[] = {
      {0.3, kNever, 300},   {0.3001, kNever, 301}, {kNever, 2.0, 2000},         {0.5, 0.2, 200},
      {0.0, kNever, {}},    {-1.0, kNever, {}},    {std::nan(""), kNever, {}},   {kNever, kNever, -1},
      {1e12, kNever, 86400000},
  };
  for (const auto& c : cases) EXPECT_EQ(p.WaitMilliseconds(c.routine, c.end), c.want) << c.routine << " " << c.end;
}
}  // namespace
