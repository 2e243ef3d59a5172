#include "screens/AnimationInGame.h"

void AnimationInGame::HideObject() { object()->SetActive(false); }
