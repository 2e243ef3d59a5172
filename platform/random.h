#pragma once
// The engine's one random source.

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// One platform context's source: its generator, the values tests queued for
// it and the number of draws made from it.
class RandomSource {
 public:
  int Range(int min, int maxExclusive);
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  void QueueValues(std::deque<int> values);
  long draws() const { return draws_; }

 private:
  std::mt19937 engine_{12345u};
  std::deque<int> queued_;
  long draws_ = 0;
};

// The source of the context in use.
class Random {
 public:
  // A uniformly drawn integer from min up to but not including maxExclusive;
  // min itself when the range is empty.
  static int Range(int min, int maxExclusive);
  static void Seed(std::uint32_t seed);
  // Tests may queue the values that the next draws return (each is still
  // brought into its draw's range).
  static void QueueValues(std::deque<int> values);
  // How many draws were made since the context in use was made.
  static long draws();
};

}  // namespace platform
