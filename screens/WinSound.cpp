#include "screens/WinSound.h"

// The listeners set on the screen play the sound; none, no sound.
void WinSound::ClickSound() { sou.Run(); }
