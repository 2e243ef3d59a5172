#pragma once
// The game's two sounds, made in code rather than shipped as files, and the
// small mixer that plays them over each other.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::desktop {

using Samples = std::vector<float>;  // mono, -1 to 1

// "click": a short tick for taps. "win": a rising four-note chime for a
// completed level. Any other name: no samples.
Samples SynthesizeClip(const std::string& name, int sampleRate);

// Sounds in play, summed into the output and held to -1..1. Not thread-safe:
// the audio output guards it.
class Mixer {
 public:
  void Play(std::shared_ptr<const Samples> clip);
  // Writes `count` samples of the mix and moves every sound on.
  void Mix(float* out, std::size_t count);
  std::size_t playing() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<const Samples> clip;
    std::size_t at = 0;
  };
  std::vector<Voice> voices_;
};

}  // namespace platform::desktop
