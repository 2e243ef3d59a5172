#pragma once
// Timed routines and the frame's time. A routine belongs to a component
// (Component::StartRoutine): it waits the given seconds of game time, then
// runs its work once. A routine whose component is gone never runs its work.

#include <functional>

namespace platform {

struct Routine {
  double wait = 0;              // seconds of game time
  std::function<void()> work;   // run once when the wait has ended
};

class Time {
 public:
  // Elapsed time of the current frame in seconds.
  static float frameElapsed();
  // Game time at the start of the current frame.
  static double now();
};

}  // namespace platform
