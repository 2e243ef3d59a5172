/*
 * Runs the work on a thread, or on the caller's without one.
 */
#include "platform/desktop/SdlWorker.h"

#include <SDL.h>

namespace platform::desktop {

SdlWorker::SdlWorker(const char* name, std::function<void()> work) : work_(std::move(work)) {
  thread_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlWorker*>(self)->work_();
        return 0;
      },
      name, this);
  if (!thread_) work_();
}

void SdlWorker::Wait() {
  if (!thread_) return;
  SDL_WaitThread(thread_, nullptr);
  // SDL_WaitThread frees the thread, so a second wait must not reach it.
  thread_ = nullptr;
}

}  // namespace platform::desktop
