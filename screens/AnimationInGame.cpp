#include "screens/AnimationInGame.h"

void AnimationInGame::HideObject() { gameObject()->SetActive(false); }
