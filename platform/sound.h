#pragma once
// Sound: a sound source on an object plays its clip through the front end's
// sound output.

#include <memory>
#include <string>

#include "platform/engine.h"

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const std::string& clip) = 0;
};

// The output in use (silent until a front end installs one).
SoundOutput& Sound();
std::shared_ptr<SoundOutput> SetSound(std::shared_ptr<SoundOutput> output);

class AudioSource : public Component {
 public:
  std::string clip;
  void Play();
};

}  // namespace platform
