#pragma once
// The back key on a screen.

#include "platform/engine.h"

namespace screens {
// Puts the back-key component on a screen's root object. Each screen needs
// its own: it reads the index of the screen it starts on.
void AddBackKey(platform::Object* root);
}  // namespace screens
