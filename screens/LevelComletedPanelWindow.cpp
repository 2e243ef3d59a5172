/*
 * Fills the completed-level panel with a random word of praise and a caption in the current
 * language, then takes the player back to the level choice. CloseWithAnim only plays the clip; it
 * is Close that hides the panel and changes screen, so the board is left only once Close runs.
 */
#include "screens/LevelComletedPanelWindow.h"

#include "platform/random.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

namespace {
// Praise by language index; four or five entries each.
const std::array<std::vector<std::string>, 7> kPraise = {{
    {"Excellent!", "Perfect!", "Well done!", "Good job!"},
    {"Excellent!", "Parfait!", "Félicitation!", "Bravo!"},
    {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
    {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
    {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
    {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"},
    {"Eccellente!", "Perfetto!", "Congratulazione!", "Brava!"},
}};
}  // namespace

void LevelComletedPanelWindow::Start() {
  // Copied before the wiring check, so the table is filled even when a label is missing.
  m_bravoText = kPraise;
  if (!Wired()) return;
  // Without a valid language index the praise label keeps its text, but the caption below is still
  // set.
  if (const auto lang = Translation::Language()) {
    const std::vector<std::string>& praise = m_bravoText[*lang];
    int r = platform::Random::Range(0, static_cast<int>(praise.size()));
    // With four entries only 0 to 3 index the list; any other draw leaves the label alone.
    if (r >= 0 && r < static_cast<int>(praise.size())) bravoText->text = praise[static_cast<size_t>(r)];
  }
  nextText->text = Translation::Text(Translation::m_nxt);
}

void LevelComletedPanelWindow::Close() {
  if (!Wired()) return;
  LevelComletedPanel->setShown(false);
  // Closing this panel ends the board: back to the level choice.
  object()->engine().LoadScreen(2);
}

// This panel closes with the rules panel's clip, held under that name.
void LevelComletedPanelWindow::CloseWithAnim() {
  if (Wired()) panels::PlayClip(LevelComletedPanel, "ReglasPanel_close");
}

bool LevelComletedPanelWindow::Wired() {
  return refs_.Check("LevelComletedPanelWindow", {{"LevelComletedPanel", LevelComletedPanel},
                                                  {"bravoText", bravoText},
                                                  {"nextText", nextText}});
}
