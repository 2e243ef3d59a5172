/*
 * Fills the slot that LanguageButton::Start calls; while it is empty, that component's Wired check
 * fails.
 */
#include "screendata/Wiring.h"

#include "board/CreateButtonWithText.h"
#include "screens/LanguageButton.h"

namespace screens {

void WireLanguageButton(LanguageButton& chooser) {
  chooser.resetTileCount = [] { CreateButtonWithText::howmanytiles = 0; };
}

}  // namespace screens
