#pragma once
// Sound: a sound source on an object emits its sound through the front end's
// sound output.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/services.h"

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Emit(const std::string& sound) = 0;
};

// What a context plays before a front end installs its output: nothing.
class SilentSound : public SoundOutput {
 public:
  void Emit(const std::string&) override {}
};

class SoundSource : public Component {
 public:
  std::string sound;
  void Emit();
};

}  // namespace platform
