#pragma once
// The board's hint panel and the button that opens it.

#include "platform/engine.h"

class HintLogic;

namespace screens {
// Builds, under the board's root, the hidden hint panel (title, the three
// hint rows bound to `hints`, its close button and clips) and the board's
// hint button that opens it.
void BuildHintPanel(platform::Object* boardRoot, HintLogic* hints);
}  // namespace screens
