#pragma once
// A screen-changing button: loads the screen whose index is set on it.

#include "platform/engine.h"
#include "progress/SaveValue.h"

class ChooseScene : public platform::Component {
 public:
  void OpenScene();
  // Forgets the chosen language in the save file first, so that the
  // language choice asks again instead of going on to the menu.
  void OpenLangScene();

  int sceneindex = 0;

 private:
  SaveValue saves;
};
