#pragma once
// The click sound and the process-wide flag that guards it.

#include "platform/engine.h"
#include "progress/SaveValue.h"

class SoundMain : public platform::Component {
 public:
  void Start() override;
  // Plays the click sound when soundStatus is on.
  static void ClickSound();
  // Copies the record's sound flag into soundStatus, then plays the click.
  void SoundForButton();

  static inline bool soundStatus = false;

 private:
  SaveValue saves;
};
