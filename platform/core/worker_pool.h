#pragma once
// Runs a batch of independent jobs on a few threads and waits for them all:
// a level's pictures decode side by side. The threads live only as long as
// the batch, so nothing outlives a load.

#include <cstddef>
#include <functional>

namespace platform {

// How many threads a batch uses at most: the machine's cores, capped, since
// every decoder in flight holds its own working memory.
std::size_t WorkerCount();

// Calls job(i, worker) for every i below `count`, each once, on up to
// WorkerCount() threads (the calling one among them); returns when all have
// returned. `worker`, below WorkerCount(), tells the threads of one batch
// apart, so each can keep its own working memory from job to job.
void RunParallel(std::size_t count, const std::function<void(std::size_t job, std::size_t worker)>& job);

}  // namespace platform
