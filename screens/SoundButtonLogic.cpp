#include "screens/SoundButtonLogic.h"

namespace {
// Entry 0 while sound is on, entry 1 while it is off; a missing entry leaves
// the picture as it is.
void ShowState(platform::Image* button, const std::vector<platform::PictureRef>& pictures, bool on) {
  size_t entry = on ? 0 : 1;
  if (entry < pictures.size()) button->picture = pictures[entry];
}
}  // namespace

void SoundButtonLogic::Start() {
  if (!Wired()) return;
  saves.LoadSave();
  ShowState(soundbutton, soundImage, saves.sound);
  active = saves.sound;
}

void SoundButtonLogic::ButtonSounsActive() {
  if (!Wired()) return;
  saves.LoadSave();
  // The switch's own state decides, not the record just read; the click
  // flag of SoundMain is left alone until a SoundMain reads the record.
  active = !active;
  ShowState(soundbutton, soundImage, active);
  saves.sound = active;
  saves.ValueSave();
}

bool SoundButtonLogic::Wired() {
  return refs_.Check("SoundButtonLogic", {{"soundbutton", soundbutton}});
}
