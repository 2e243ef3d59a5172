/*
 * Draws integers from min up to but not including maxExclusive, queued values first, then the
 * engine's; the static calls use the current services' source.
 */
#include "platform/random.h"

#include <algorithm>

#include "platform/services.h"

namespace platform {

int RandomSource::Range(int min, int maxExclusive) {
  ++draws_;
  // An empty range still counts as a draw but uses up no queued value.
  if (maxExclusive <= min) return min;
  if (!queued_.empty()) {
    int v = queued_.front();
    queued_.pop_front();
    // A queued 9 comes out of Range(0, 5) as 4.
    return std::clamp(v, min, maxExclusive - 1);
  }
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(engine_);
}

void RandomSource::QueueValues(std::deque<int> values) {
  for (int v : values) queued_.push_back(v);
}

int Random::Range(int min, int maxExclusive) { return Services::current().random().Range(min, maxExclusive); }
void Random::Seed(std::uint32_t seed) { Services::current().random().Seed(seed); }
void Random::QueueValues(std::deque<int> values) { Services::current().random().QueueValues(std::move(values)); }
long Random::draws() { return Services::current().random().draws(); }

}  // namespace platform
