#pragma once
// The board's rules panel.

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"

class ReglasPanelWindow : public platform::Component {
 public:
  void Start() override;
  void Close();
  void CloseWithAnim();

  platform::Object* ReglasPanel = nullptr;
  platform::Label* okTet = nullptr;
  platform::Label* PanelText = nullptr;
  platform::Label* ReglationText = nullptr;
 private:
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
