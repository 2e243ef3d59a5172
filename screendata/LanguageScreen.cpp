// Screen 0, the language choice.
#include "screendata/Kit.h"
#include "screendata/Screens.h"

namespace screens {
void BuildLanguageChoice(platform::Engine& engine) { engine.CreateRoot("LanguageChoice"); }
}  // namespace screens
