#pragma once
// The main menu (screen 1): its captions, the reset button that shows once the
// player's language has reached a set number of completed levels, and the link
// to the developer's other games.

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

class PlaySceneSettings : public platform::Component {
 public:
  void Start() override;
  // The reset button: opens the progress-reset panel.
  void ShowResetPanelWindow();
  // The other-games button: opens the developer's page in the store.
  void OpenUrlAllOurGame();

  // Logged when the build has no developer page to open.
  static constexpr const char* kNoDeveloperPage = "No developer store page set in this build";

  platform::Object* ResetProgressPanel = nullptr;
  platform::Object* ResetButton = nullptr;  // hidden by the screen until the rule shows it
  platform::Label* playText = nullptr;
  platform::Label* resetText = nullptr;
  platform::Label* ourGameText = nullptr;
  int indexLevel = 0;  // completed-level count at which the reset button shows

 private:
  SaveValue saves;
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
