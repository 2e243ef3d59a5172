#include "platform/random.h"

#include <algorithm>

namespace platform {
namespace {
std::mt19937& Engine() {
  static std::mt19937 rng(12345u);
  return rng;
}
std::deque<int>& Queued() {
  static std::deque<int> q;
  return q;
}
long drawCount = 0;
}  // namespace

int Random::Range(int min, int maxExclusive) {
  ++drawCount;
  if (maxExclusive <= min) return min;
  if (!Queued().empty()) {
    int v = Queued().front();
    Queued().pop_front();
    return std::clamp(v, min, maxExclusive - 1);
  }
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(Engine());
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

void Random::QueueValues(std::deque<int> values) {
  for (int v : values) Queued().push_back(v);
}

long Random::draws() { return drawCount; }

}  // namespace platform
