#pragma once
// The panel convention: a panel opens by being shown and playing its
// "<name>_start" clip on the first animation found in it; closing plays a
// clip whose end event hides it.

#include <string>

#include "platform/engine.h"

namespace panels {
// Shows the panel, then plays `clip` on its first animation component.
void Open(platform::Object* panel, const std::string& clip);
// Plays `clip` on the panel's first animation component; nothing else.
void PlayClip(platform::Object* panel, const std::string& clip);
}  // namespace panels
