#pragma once
// Calls that a component makes into a subsystem above its own go through a
// slot the component declares; these set such slots to the real thing. The
// screen builders use them, and so does any test that builds the component on
// its own.

class LanguageButton;

namespace screens {
// The language choice empties the board's tile count at every start.
void WireLanguageButton(LanguageButton& chooser);
}  // namespace screens
