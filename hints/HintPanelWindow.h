#pragma once
// The hint panel: the three hints with their prices in the player's language,
// opened and closed with its clips.

#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

#include "screens/ScreenRefs.h"

class HintPanelWindow : public platform::Component {
 public:
  HintPanelWindow();
  // Fills the captions and opens the panel.
  void Start() override;
  // Hides the panel; the end of the closing clip calls it.
  void Close();
  // Plays the closing clip; the panel stays shown until the clip ends.
  void CloseWithAnim();

  platform::Object* HintPanel = nullptr;
  // By language index, the verb and the object of each of the three rows.
  std::vector<std::vector<std::string>> m_hbBigText;
  std::vector<std::vector<std::string>> m_hbSmallText;
  platform::Label* PanelText = nullptr;
  std::array<platform::Label*, 3> BigText{};
  std::array<platform::Label*, 3> SmallText{};
  std::array<platform::Label*, 3> CoinsText{};

 private:
  screens::ScreenRefs refs_;
};
