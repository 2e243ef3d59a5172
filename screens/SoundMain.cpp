#include "screens/SoundMain.h"

#include "platform/sound.h"

void SoundMain::Start() {
  saves.LoadSave();
  soundStatus = saves.sound;
}

void SoundMain::ClickSound() {
  if (!soundStatus) return;
  if (!platform::Engine::exists()) return;
  // The click lives on a screen object; a screen without one stays silent.
  platform::Object* holder = platform::Engine::current().Find("soundscreenobj");
  if (!holder) return;
  if (auto* source = holder->FindComponent<platform::SoundSource>()) source->Emit();
}

void SoundMain::SoundForButton() {
  saves.LoadSave();
  soundStatus = saves.sound;
  if (soundStatus) ClickSound();
}
