#pragma once
// The panel that praises a completed level; closing it leads to the level choice.

#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "screens/ScreenRefs.h"
#include "platform/ui.h"

class LevelComletedPanelWindow : public platform::Component {
 public:
  void Start() override;
  void Close();
  void CloseWithAnim();

  platform::Object* LevelComletedPanel = nullptr;
  platform::Label* bravoText = nullptr;
  platform::Label* nextText = nullptr;
  std::array<std::vector<std::string>, 7> m_bravoText;
 private:
  // True when the screen set every reference; the first call logs what is missing.
  bool Wired();
  screens::ScreenRefs refs_;
};
