/*
 * Spreads a batch of indices over short-lived threads and the caller, all drawing from one atomic
 * counter, so a slow job holds up no fixed share.
 */
#include "platform/core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {
constexpr std::size_t kMaxWorkers = 8;
}

std::size_t WorkerCount() {
  // hardware_concurrency() may return 0 when the count is unknown.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::min(cores, kMaxWorkers);
}

void RunParallel(std::size_t count, const std::function<void(std::size_t, std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  auto work = [&](std::size_t worker) {
    // The atomic increment gives an index to one thread alone.
    for (std::size_t i = next++; i < count; i = next++) job(i, worker);
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min(count, WorkerCount());
  for (std::size_t t = 1; t < wanted; ++t) {
    // A thread that cannot be started leaves its share to the others.
    try {
      helpers.emplace_back(work, t);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(0);
  // The helpers use `next` and `job` by reference, so they must end before this returns.
  for (std::thread& t : helpers) t.join();
}

}  // namespace platform
