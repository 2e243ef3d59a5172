/*
 * Picks the label font and, if asked, runs the engine's first frame on a worker thread. The
 * constructor starts Work, which fills in the results; callers read them after Finish() has
 * returned.
 */
#include "platform/desktop/EarlyStart.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/FontLocator.h"

namespace platform::desktop {

std::string ChooseFont(const std::string& asked, bool textRendering) {
  std::string font = asked.empty() ? FindFont() : asked;
  // Tells the user when the font named in the environment is not the one in use.
  if (const char* named = std::getenv(kFontEnvironment); named && *named && font != named)
    std::fprintf(stderr, "picwords: font %s not found, using %s\n", named, font.empty() ? "none" : font.c_str());
  if (font.empty() || !textRendering) {
    std::fprintf(stderr, "picwords: no font found (install fonts-dejavu-core or set %s); labels stay blank\n",
                 kFontEnvironment);
    return {};
  }
  // Missing letters bring only a warning; the font is still used.
  if (!FontCovers(font, kNeededLetters))
    std::fprintf(stderr, "picwords: font %s lacks accented Latin or Cyrillic letters\n", font.c_str());
  return font;
}

// The engine and options are held by reference, so both must outlive the work.
EarlyStart::EarlyStart(Engine& engine, const RunOptions& options, bool textRendering, bool firstFrame)
    : engine_(engine),
      options_(options),
      textRendering_(textRendering),
      firstFrame_(firstFrame),
      worker_("picwords start", [this] { Work(); }) {}

void EarlyStart::Work() {
  font_ = ChooseFont(options_.fontPath, textRendering_);
  if (!firstFrame_) return;
  // The first frame has no measured time yet.
  engine_.Frame(1.0f / 60.0f);
  // Taken right after the frame, so time spent waiting in Finish() is not counted.
  firstFrameEnded_ = SDL_GetPerformanceCounter();
  ranFirstFrame_ = true;
}

}  // namespace platform::desktop
