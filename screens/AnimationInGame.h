#pragma once
// Hides its own object; screens bind it to a clip's end event or a button.

#include "platform/engine.h"

class AnimationInGame : public platform::Component {
 public:
  void HideObject();
};
