// Screen 2, the level choice.
#include "screendata/Kit.h"
#include "screendata/Screens.h"

namespace screens {
void BuildLevelChoice(platform::Engine& engine) { engine.CreateRoot("LevelChoice"); }
}  // namespace screens
