#pragma once
// The back key: one screen down (board to level choice, level choice to
// menu); on the menu it quits; on the language choice it does nothing.
// Each screen carries its own, since the screen's index is read once.

#include "platform/engine.h"

class ApplicationExitAndroid : public platform::Component {
 public:
  void Start() override;
  void Update() override;

  int indexScene = 0;  // the screen this one sits on, read when it starts
};
