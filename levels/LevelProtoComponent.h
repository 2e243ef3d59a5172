#pragma once
// LevelProtoComponent: the parts of one level entry of the level choice, set
// on the entry template.

#include "platform/engine.h"
#include "platform/ui.h"

class LevelProtoComponent : public platform::Component {
 public:
  platform::Image* fullImage = nullptr;  // thumbnail
  platform::Image* check = nullptr;      // check mark of a completed level
  platform::Image* lockIm = nullptr;     // lock of a level not yet reached
  platform::Label* levelText = nullptr;  // caption
  platform::Label* newText = nullptr;    // new-level badge (the template's text)
  platform::Slider* slider = nullptr;    // words solved out of 20
};
