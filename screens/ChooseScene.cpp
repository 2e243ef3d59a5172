#include "screens/ChooseScene.h"

void ChooseScene::OpenScene() { object()->engine().LoadScreen(sceneindex); }

void ChooseScene::OpenLangScene() {
  saves.LoadSave();
  saves.lanindex = -1;
  saves.ValueSave();
  // The current language stays: the language choice takes -1 from the file
  // when it starts.
  object()->engine().LoadScreen(sceneindex);
}
