// Loaded ahead of SDL into a program under measurement (LD_PRELOAD): writes
// the monotonic time of every presented frame and of every click pushed into
// the event queue to the file named by PICWORDS_PROBE_FILE, one
// "present <seconds>" or "click <seconds>" line each. The window benchmarks
// time the bare window and builds of the game that have no timing option of
// their own the same way.

#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

FILE* Out() {
  static FILE* out = [] {
    const char* path = std::getenv("PICWORDS_PROBE_FILE");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }();
  return out;
}

void Note(const char* what) {
  FILE* out = Out();
  if (!out) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::fprintf(out, "%s %.6f\n", what, static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9);
  std::fflush(out);
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  Note("present");
}

extern "C" int SDL_PushEvent(SDL_Event* event) {
  static auto real = Next<int (*)(SDL_Event*)>("SDL_PushEvent");
  if (event && event->type == SDL_MOUSEBUTTONDOWN) Note("click");
  return real(event);
}
