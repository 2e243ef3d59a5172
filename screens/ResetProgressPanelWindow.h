#pragma once
// The menu's progress-reset panel: empties the current language's progress.

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

class ResetProgressPanelWindow : public platform::Component {
 public:
  void Start() override;
  // The confirming button: the current language starts again from level 1.
  // Coins, sound, rating, the chosen language and the other languages stay.
  // The panel stays open; closing is CloseWithAnim.
  void ClearAllProgress();
  void Close();
  void CloseWithAnim();

  platform::Object* ResetProgressPanel = nullptr;
  platform::Object* ResetButton = nullptr;  // the menu's reset button
  platform::Label* topText = nullptr;
  platform::Label* okText = nullptr;
  platform::Label* messageText = nullptr;

 private:
  SaveValue saves;
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
