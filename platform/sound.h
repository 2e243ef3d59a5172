#pragma once
// Sound: a sound source on an object emits its sound through the front end's
// sound output.

#include <memory>
#include <string>

#include "platform/engine.h"

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Emit(const std::string& sound) = 0;
};

// The output in use (silent until a front end installs one).
SoundOutput& Sound();
std::shared_ptr<SoundOutput> SetSound(std::shared_ptr<SoundOutput> output);

class SoundSource : public Component {
 public:
  std::string sound;
  void Emit();
};

}  // namespace platform
