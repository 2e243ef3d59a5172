#pragma once
// A button's helper that shows or hides one object; SetActiveObject also
// plays the hint panel's opening clip, which makes it the panel's opener.

#include "platform/engine.h"

class TrueScreenObject : public platform::Component {
 public:
  // Shows or hides `game`, then asks for "HintPanel_start" either way.
  void SetActiveObject(bool active);
  // Shows or hides `game`; no clip.
  void ActiveObject(bool active);

  platform::Object* game = nullptr;
};
