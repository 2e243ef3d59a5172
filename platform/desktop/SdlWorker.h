#pragma once
// One piece of work run on an SDL thread (whose end frees what SDL keeps for
// it, such as its error text), or at once when no thread can be made.

#include <functional>

struct SDL_Thread;

namespace platform::desktop {

class SdlWorker {
 public:
  SdlWorker(const char* name, std::function<void()> work);
  ~SdlWorker() { Wait(); }
  SdlWorker(const SdlWorker&) = delete;
  SdlWorker& operator=(const SdlWorker&) = delete;

  // Returns once the work has ended; at once after the first time.
  void Wait();

 private:
  std::function<void()> work_;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace platform::desktop
