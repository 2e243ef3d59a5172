#pragma once
// The engine's one random source.

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

class Random {
 public:
  // A uniformly drawn integer from min up to but not including maxExclusive;
  // min itself when the range is empty.
  static int Range(int min, int maxExclusive);
  static void Seed(std::uint32_t seed);
  // Tests may queue the values that the next draws return (each is still
  // brought into its draw's range).
  static void QueueValues(std::deque<int> values);
  // How many draws were made since the process started.
  static long draws();
};

}  // namespace platform
