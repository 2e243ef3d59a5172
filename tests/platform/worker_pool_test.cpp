// The pool runs every job of a batch once, on a few threads told apart by
// their worker number, so that a worker's own memory is never shared.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/worker_pool.h"

namespace {

TEST(WorkerPool, EveryJobRunsOnceAndNoWorkerRunsTwoAtOnce) {
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{200}}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    std::vector<std::atomic<int>> busy(platform::WorkerCount());
    std::atomic<bool> overlapped{false}, outOfRange{false};
    platform::RunParallel(count, [&](std::size_t i, std::size_t worker) {
      if (worker >= busy.size()) {
        outOfRange = true;
        return;
      }
      if (busy[worker]++ != 0) overlapped = true;
      ++runs[i];
      std::this_thread::yield();
      --busy[worker];
    });
    EXPECT_FALSE(outOfRange);
    EXPECT_FALSE(overlapped);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "job " << i;
  }
}

TEST(WorkerPool, TheCallingThreadIsWorkerZero) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> zeroElsewhere{false};
  platform::RunParallel(64, [&](std::size_t, std::size_t worker) {
    if (worker == 0 && std::this_thread::get_id() != caller) zeroElsewhere = true;
  });
  EXPECT_FALSE(zeroElsewhere);
}

}  // namespace
