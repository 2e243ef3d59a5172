#pragma once
// The sound switch: a button whose picture shows whether sound is on.

#include <vector>

#include "platform/bundles.h"
#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

class SoundButtonLogic : public platform::Component {
 public:
  void Start() override;
  void ButtonSounsActive();

  platform::Image* soundbutton = nullptr;
  std::vector<platform::PictureRef> soundImage;  // [0] sound on, [1] sound off
  bool active = true;

 private:
  SaveValue saves;
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
