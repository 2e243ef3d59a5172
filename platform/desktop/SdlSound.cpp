/*
 * Opens the audio device on a worker thread and plays clips through a mixer shared with SDL's
 * audio thread. Emit adds a clip to the mixer, and Fill takes the samples out when SDL asks for
 * them. What Open writes is read by the other methods only after Ready, and they touch the mixer
 * only under the device lock.
 */
#include "platform/desktop/SdlSound.h"

#include <SDL.h>

#include <cstdio>

namespace platform::desktop {

SdlSound::SdlSound() : opener_("picwords audio", [this] { Open(); }) {}

void SdlSound::Ready() const { opener_.Wait(); }

bool SdlSound::hasDevice() const {
  Ready();
  return device_ != 0;
}

void SdlSound::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "picwords: no audio, playing silently (%s)\n", SDL_GetError());
    return;
  }
  // Kept apart from device_: if no device opens, the destructor must still quit the subsystem.
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSound::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts from this format to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "picwords: no audio device, playing silently (%s)\n", SDL_GetError());
    return;
  }
  // The map is complete before the worker ends and does not change afterwards, so Emit searches it
  // without the lock.
  for (const char* name : {"click", "win"})
    clips_[name] = std::make_shared<const Samples>(SynthesizeClip(name, sampleRate_));
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  Ready();
  // Ends the callbacks before mixer_ is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlSound::playing() const {
  Ready();
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const std::size_t n = mixer_.playing();
  SDL_UnlockAudioDevice(device_);
  return n;
}

void SdlSound::Emit(const std::string& sound) {
  ++started_;
  Ready();
  if (device_ == 0) return;
  auto it = clips_.find(sound);
  if (it == clips_.end()) return;
  SDL_LockAudioDevice(device_);
  mixer_.Play(it->second);
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::Fill(void* self, std::uint8_t* stream, int bytes) {
  // Runs on the audio thread with the device locked.
  auto* sound = static_cast<SdlSound*>(self);
  // One float per mono sample: 2048 bytes are 512 samples.
  sound->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace platform::desktop
