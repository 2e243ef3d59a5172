#include "platform/desktop/RendererChoice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform::desktop {

namespace {

// A device node exists for every GPU, but only one this user may open can
// draw; a stale symbolic link or a node of another group is no GPU.
bool Openable(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

std::string FindGpuRenderDevice(const std::string& devices) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(devices) / "dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().rfind("renderD", 0) == 0) candidates.push_back(it->path().string());
  // Render nodes in their numbering, the first GPU first.
  std::sort(candidates.begin(), candidates.end());
  // The proprietary driver's GPUs may come without render nodes.
  candidates.push_back((fs::path(devices) / "nvidia0").string());
  for (const std::string& path : candidates)
    if (Openable(path)) return path;
  return {};
}

RendererChoice ChooseRenderer(const char* asked, const std::string& devices) {
  if (asked && *asked) return {RendererKind::Named, asked, std::string("SDL_RENDER_DRIVER asks for ") + asked};
  if (std::string gpu = FindGpuRenderDevice(devices); !gpu.empty())
    return {RendererKind::Accelerated, {}, "GPU render device " + gpu};
  return {RendererKind::Software, {}, "no GPU render device"};
}

void PrepareWindowFor(const RendererChoice& choice) {
  if (choice.kind == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* MakeRenderer(SDL_Window* window, const RendererChoice& choice) {
  SDL_Renderer* renderer = nullptr;
  // The software renderer has no vertical sync to ask for; the frame loop
  // paces itself.
  if (choice.kind != RendererKind::Software)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

std::string DescribeRenderer(SDL_Renderer* renderer, const RendererChoice& choice) {
  SDL_RendererInfo info{};
  const bool known = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name;
  std::string line = std::string("drawing with SDL's ") + (known ? info.name : "unknown") + " renderer: " + choice.reason;
  if (!known) return line;
  if (choice.kind == RendererKind::Accelerated && (info.flags & SDL_RENDERER_SOFTWARE))
    line += ", but no accelerated renderer could be made";
  else if (choice.kind == RendererKind::Named && SDL_strcasecmp(choice.named.c_str(), info.name) != 0)
    line += ", which could not be made";
  return line;
}

}  // namespace platform::desktop
