// The presented frames as the timings report lists them.

#include <gtest/gtest.h>

#include "platform/desktop/RunTimings.h"

namespace {
// Neighbouring numbers join with a dash, even just two, and a space separates the runs: 1, 2, 3,
// 7, 9, 10 becomes "1-3 7 9-10". No frames give empty text.
TEST(RunTimings, PresentedFramesAreListedAsRunsOfConsecutiveNumbers) {
  using platform::desktop::RunTimings;
  const struct {
    std::vector<long> frames;
    const char* listed;
  } cases[] = {
      {{}, ""},
      {{1}, "1"},
      {{1, 2}, "1-2"},
      {{1, 2, 3, 7, 9, 10}, "1-3 7 9-10"},
      {{4, 6, 8}, "4 6 8"},
      {{100, 101, 102, 103, 260}, "100-103 260"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunTimings::Ranges(c.frames), c.listed);
}
}  // namespace
