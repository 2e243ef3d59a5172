#pragma once
// A button's helper that shows or hides one object; SetActiveObject also
// plays the hint panel's opening clip, which makes it the panel's opener.

#include "platform/engine.h"
#include "screens/ScreenRefs.h"

class TrueScreenObject : public platform::Component {
 public:
  void Start() override;
  // Shows or hides `game`, then asks for "HintPanel_start" either way.
  void SetActiveObject(bool active);
  // Shows or hides `game`; no clip.
  void ActiveObject(bool active);

  platform::Object* game = nullptr;

 private:
  // A button may be tapped before the helper's first frame: asked on use too.
  bool Wired() { return refs_.Check("TrueScreenObject", {{"game", game}}); }
  screens::ScreenRefs refs_;
};
