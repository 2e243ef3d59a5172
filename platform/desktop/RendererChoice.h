#pragma once
// Which of SDL's renderers the window draws with. On a machine without a GPU
// an "accelerated" renderer is OpenGL drawn on the CPU by a JIT-compiling
// rasteriser: several times the memory and a slower start than SDL's own
// software renderer, for the same pictures. So the software renderer is
// asked for where there is no GPU to be had, unless the user named one.
//
// The choice itself touches no SDL (the window benchmark's baseline makes
// the same one); making the renderer does.

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform::desktop {

enum class RendererKind {
  Named,        // the one SDL_RENDER_DRIVER names: SDL picks it by name
  Accelerated,  // a GPU is there: the accelerated renderer, with vertical sync
  Software,     // no GPU: SDL's software renderer, the window's pixels in memory
};

struct RendererChoice {
  RendererKind kind = RendererKind::Accelerated;
  std::string named;   // the renderer SDL_RENDER_DRIVER names, with Named
  std::string reason;  // why, for the log
};

// `asked`: SDL_RENDER_DRIVER as SDL reads it (null or empty: not asked for).
// `devices`: the folder the device nodes are in ("/dev"); a GPU is a render
// node dri/renderD* or nvidia0 there that this user can open.
RendererChoice ChooseRenderer(const char* asked, const std::string& devices);

// The first GPU render device under `devices` this user can open; empty
// when there is none.
std::string FindGpuRenderDevice(const std::string& devices);

// What the choice needs before the window is made: with the software
// renderer, a window surface in memory rather than in a GL texture (which
// would load the GL rasteriser all the same).
void PrepareWindowFor(const RendererChoice& choice);

// The renderer for `window`, SDL's software one when the chosen one cannot
// be made; null when none can.
SDL_Renderer* MakeRenderer(SDL_Window* window, const RendererChoice& choice);

// "drawing with SDL's software renderer: no GPU render device"
std::string DescribeRenderer(SDL_Renderer* renderer, const RendererChoice& choice);

}  // namespace platform::desktop
