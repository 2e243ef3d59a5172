#pragma once
// The panel that invites the player to rate the game.

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"

class RatePanelWindow : public platform::Component {
 public:
  void Start() override;
  void Close();
  void CloseWithAnim();
  void OpenUrl();

  platform::Object* RatePanel = nullptr;
  platform::Label* panelText = nullptr;
  platform::Label* rateText = nullptr;
  platform::Label* laterText = nullptr;
  platform::Label* fullText = nullptr;

 private:
  SaveValue saves;
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
