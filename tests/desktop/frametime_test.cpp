// The elapsed time handed to the engine each frame.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/desktop/FrontEnd.h"

namespace {
TEST(FrameTime, TheRealTimeGoesToTheEngineButAStallCountsAsATenthOfASecond) {
  using platform::desktop::ClampFrameTime;
  // Anything above 0.1 s is cut to 0.1, so 3 s passes as a tenth. Negative times and NaN become 0,
  // which keeps game time from running backwards or turning into NaN.
  const struct {
    double in;
    float out;
  } cases[] = {{1.0 / 60, 1.0f / 60}, {0.05, 0.05f}, {0.1, 0.1f}, {0.1001, 0.1f}, {3.0, 0.1f},
               {0.0, 0.0f},          {-0.02, 0.0f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
  for (auto c : cases) EXPECT_FLOAT_EQ(ClampFrameTime(c.in), c.out) << c.in;
}
}  // namespace
