// The baseline of the window benchmarks: an SDL window of the game's size
// and kind, cleared and presented once, then drawn again only when the
// window system asks, until it is closed. Its renderer is the one the game
// would choose (auto), the accelerated one with vertical sync as the game
// asked for before it chose (accelerated), or SDL's software one (software).
//
// bare_window [--window WxH] [--renderer auto|accelerated|software]

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/RendererChoice.h"

namespace {

using platform::desktop::RendererChoice;
using platform::desktop::RendererKind;

bool Choose(const std::string& name, RendererChoice& choice) {
  if (name == "auto")
    choice = platform::desktop::ChooseRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "/dev");
  else if (name == "accelerated")
    choice = {RendererKind::Accelerated, {}, "asked for"};
  else if (name == "software")
    choice = {RendererKind::Software, {}, "asked for"};
  else
    return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 450, height = 800;
  RendererChoice choice;
  Choose("auto", choice);
  for (int i = 1; i < argc; i += 2) {
    const bool ok = i + 1 < argc && ((std::strcmp(argv[i], "--window") == 0 &&
                                      std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ||
                                     (std::strcmp(argv[i], "--renderer") == 0 && Choose(argv[i + 1], choice)));
    if (!ok) {
      std::fprintf(stderr, "usage: bare_window [--window WxH] [--renderer auto|accelerated|software]\n");
      return 2;
    }
  }
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  platform::desktop::PrepareWindowFor(choice);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? platform::desktop::MakeRenderer(window, choice) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  std::fprintf(stderr, "bare_window: %s\n", platform::desktop::DescribeRenderer(renderer, choice).c_str());
  auto draw = [&] {
    SDL_SetRenderDrawColor(renderer, 24, 26, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  draw();
  SDL_Event ev;
  while (SDL_WaitEvent(&ev)) {
    if (ev.type == SDL_QUIT) break;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
