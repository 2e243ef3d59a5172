/*
 * Hands the engine one builder per screen index, the same indexes that LoadScreen calls pass.
 */
#include "screendata/Screens.h"

namespace screens {
void RegisterAll(platform::Engine& engine) {
  engine.RegisterScreen(kLanguageChoice, BuildLanguageChoice);
  engine.RegisterScreen(kMenu, BuildMenu);
  engine.RegisterScreen(kLevelChoice, BuildLevelChoice);
  engine.RegisterScreen(kBoard, BuildBoard);
}
}  // namespace screens
