#pragma once
// The desktop's sound output: the clips the game plays, synthesised once and
// mixed into the default audio device. Without a device it stays silent.
// The device is opened on a thread of its own, so that the window need not
// wait for the sound server at start; the first sound waits for it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/Synth.h"
#include "platform/sound.h"

#include "platform/desktop/SdlWorker.h"

namespace platform::desktop {

class SdlSound : public SoundOutput {
 public:
  // Starts SDL's audio and opens the default device, in the background.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Emit(const std::string& sound) override;
  bool hasDevice() const;
  // Sounds still sounding.
  std::size_t playing() const;
  // Sounds the game has asked for so far, heard or not.
  std::size_t started() const { return started_; }

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  void Open();
  // Waits until the device is open (or known to be missing).
  void Ready() const;
  bool audioStarted_ = false;
  std::uint32_t device_ = 0;
  int sampleRate_ = 44100;
  std::size_t started_ = 0;
  Mixer mixer_;
  std::map<std::string, std::shared_ptr<const Samples>> clips_;
  // Last: it starts once the rest is made.
  mutable SdlWorker opener_;
};

}  // namespace platform::desktop
