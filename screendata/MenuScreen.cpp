// Screen 1, the main menu.
#include "screendata/Kit.h"
#include "screendata/Screens.h"

namespace screens {
void BuildMenu(platform::Engine& engine) { engine.CreateRoot("Menu"); }
}  // namespace screens
