#include "screens/ChooseScene.h"

void ChooseScene::OpenScene() { gameObject()->engine().LoadScreen(sceneindex); }

void ChooseScene::OpenLangScene() {
  saves.LoadSave();
  saves.lanindex = -1;
  saves.ValueSave();
  // The current language stays: the language choice takes -1 from the file
  // when it starts.
  gameObject()->engine().LoadScreen(sceneindex);
}
