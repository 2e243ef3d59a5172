#pragma once
// Start-up work that needs no window, done on a thread of its own while the
// main thread makes the window and its renderer: finding and checking the
// font, and the game's first frame (its first screen starting, which reads
// or creates the save file). Nothing else touches the engine or the font
// library until Finish() has returned.

#include <cstdint>
#include <string>

#include "platform/desktop/FrontEnd.h"
#include "platform/desktop/SdlWorker.h"
#include "platform/engine.h"

namespace platform::desktop {

// The font file labels are drawn with: the one asked for, else the one found;
// empty (said on standard error) when there is none or no text rendering.
std::string ChooseFont(const std::string& asked, bool textRendering);

class EarlyStart {
 public:
  // `firstFrame`: run the game's first frame too (not when scripted input is
  // due before it, which needs the window).
  EarlyStart(Engine& engine, const RunOptions& options, bool textRendering, bool firstFrame);
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // Waits for the work to end.
  void Finish() { worker_.Wait(); }
  const std::string& font() const { return font_; }
  bool ranFirstFrame() const { return ranFirstFrame_; }
  // When it ended, on SDL's performance counter.
  std::uint64_t firstFrameEnded() const { return firstFrameEnded_; }

 private:
  void Work();
  Engine& engine_;
  const RunOptions& options_;
  bool textRendering_, firstFrame_;
  std::string font_;
  bool ranFirstFrame_ = false;
  std::uint64_t firstFrameEnded_ = 0;
  SdlWorker worker_;  // last: it starts once the rest is made
};

}  // namespace platform::desktop
