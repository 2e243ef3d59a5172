#include "platform/sound.h"

namespace platform {
namespace {
class Silent : public SoundOutput {
 public:
  void Emit(const std::string&) override {}
};
std::shared_ptr<SoundOutput>& Current() {
  static std::shared_ptr<SoundOutput> out = std::make_shared<Silent>();
  return out;
}
}  // namespace

SoundOutput& Sound() { return *Current(); }

std::shared_ptr<SoundOutput> SetSound(std::shared_ptr<SoundOutput> output) {
  auto old = Current();
  Current() = output ? std::move(output) : std::make_shared<Silent>();
  return old;
}

void SoundSource::Emit() { Sound().Emit(sound); }

}  // namespace platform
