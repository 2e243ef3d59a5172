/*
 * Hides the component's own object through setShown, without changing screen.
 */
#include "screens/AnimationInGame.h"

void AnimationInGame::HideObject() { object()->setShown(false); }
