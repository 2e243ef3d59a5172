#include "platform/desktop/Synth.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {
namespace {
constexpr double kPi = 3.14159265358979323846;

// A decaying sine tone with a few milliseconds of fade-in (so it does not
// pop), added into `out` from sample `start`.
void AddTone(Samples& out, std::size_t start, double seconds, double frequency, double decay, double gain,
             int sampleRate) {
  const auto count = static_cast<std::size_t>(seconds * sampleRate);
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  const double attack = 0.004 * sampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double envelope = std::min(1.0, static_cast<double>(i) / attack) * std::exp(-decay * t);
    // A quiet octave above gives the tone a little brightness.
    const double wave = std::sin(2 * kPi * frequency * t) + 0.25 * std::sin(4 * kPi * frequency * t);
    out[start + i] += static_cast<float>(gain * envelope * wave);
  }
}
}  // namespace

Samples SynthesizeClip(const std::string& name, int sampleRate) {
  Samples out;
  if (sampleRate <= 0) return out;
  if (name == "click") {
    AddTone(out, 0, 0.045, 1900, 110, 0.35, sampleRate);
    AddTone(out, 0, 0.045, 950, 80, 0.2, sampleRate);
  } else if (name == "win") {
    // C5, E5, G5, C6, each ringing on under the next.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
      AddTone(out, static_cast<std::size_t>(i * 0.12 * sampleRate), i == 3 ? 0.7 : 0.45, notes[i], i == 3 ? 4.5 : 7.0,
              0.28, sampleRate);
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

void Mixer::Play(std::shared_ptr<const Samples> clip) {
  if (!clip || clip->empty()) return;
  voices_.push_back({std::move(clip), 0});
}

void Mixer::Mix(float* out, std::size_t count) {
  std::fill(out, out + count, 0.0f);
  for (Voice& v : voices_) {
    const std::size_t n = std::min(count, v.clip->size() - v.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*v.clip)[v.at + i];
    v.at += n;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at >= v.clip->size(); }),
                voices_.end());
}

}  // namespace platform::desktop
