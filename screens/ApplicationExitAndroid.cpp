#include "screens/ApplicationExitAndroid.h"

#include "platform/app.h"

void ApplicationExitAndroid::Start() { indexScene = object()->engine().activeScreen(); }

void ApplicationExitAndroid::Update() {
  // Went down in this frame: a held key acts once.
  if (!object()->engine().backKeyDown()) return;
  if (indexScene == 1)
    platform::App().Quit();
  else if (indexScene >= 2)
    object()->engine().LoadScreen(indexScene - 1);
}
