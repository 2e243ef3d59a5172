/*
 * Fills the hint panel with its captions and prices in the current language and opens it, then
 * hides it or plays its closing clip on request. Start checks every reference before using one,
 * and both closing methods consult that result through refs_. The captions come from two tables
 * indexed by language and then by row, while the prices come from Translation.
 */
#include "hints/HintPanelWindow.h"

#include "screens/Panels.h"
#include "texts/Translation.h"

namespace {

// Row 0 the next tile, row 1 the whole word, row 2 the shuffle; by language
// index 0 English, 1 French, 2 Russian, 3 Spanish, 4 Portuguese, 5 German,
// 6 Italian.
const std::vector<std::vector<std::string>> kVerbs = {
    {"REVEAL", "REVEAL", "SHUFFLE"},
    {"DÉVOILER", "DÉVOILER", "MÉLANGER"},
    {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
    {"REVELAR", "REVELAR", "MEZCLAR"},
    {"MOSTRAR", "MOSTRAR", "MISTURAR"},
    {"ZEIGEN", "ZEIGEN", "MISCHEN"},
    {"RIVELARE", "RIVELARE", "MESCOLARE"},
};
// Shares the language and row order of kVerbs, so equal indices form one phrase: [1][0] pairs
// "DÉVOILER" with "une tuile".
const std::vector<std::vector<std::string>> kObjects = {
    {"one square", "one word", "all squares"},
    {"une tuile", "un mot", "toutes les tuiles"},
    {"одну клетку", "одно слово", "все клетки"},
    {"un cuadrado", "una palabra", "todo cuadrado"},
    {"um quadrado", "uma palavra", "tudo quadrado"},
    {"ein Quadrat", "ein Wort", "alle Quadrate"},
    {"un quadrato", "una parola", "tutti i quadrati"},
};

void Write(platform::Label* label, const std::string& text) { label->text = text; }
}  // namespace

// One empty row per language until Start replaces both tables whole.
HintPanelWindow::HintPanelWindow() : m_hbBigText(Translation::kLanguages), m_hbSmallText(Translation::kLanguages) {}

void HintPanelWindow::Start() {
  if (!refs_.Check("HintPanelWindow", {{"HintPanel", HintPanel},
                                       {"PanelText", PanelText},
                                       {"BigText[0]", BigText[0]},
                                       {"BigText[1]", BigText[1]},
                                       {"BigText[2]", BigText[2]},
                                       {"SmallText[0]", SmallText[0]},
                                       {"SmallText[1]", SmallText[1]},
                                       {"SmallText[2]", SmallText[2]},
                                       {"CoinsText[0]", CoinsText[0]},
                                       {"CoinsText[1]", CoinsText[1]},
                                       {"CoinsText[2]", CoinsText[2]}}))
    return;
  // HintLogic charges by these same two lookups, so the prices shown follow the prices taken.
  const int bigPrice = Translation::ByLevel(Translation::bigcoi);
  const int smallPrice = Translation::ByLevel(Translation::smallcoi);
  m_hbBigText = kVerbs;
  m_hbSmallText = kObjects;

  panels::Open(HintPanel, "HintPanel_start");

  // The same language rule as every other caption of the game.
  const size_t lang = Translation::Language().value_or(0);
  // With no language chosen, index 0 selects the English rows.
  const auto& verbs = m_hbBigText[lang];
  const auto& objects = m_hbSmallText[lang];
  Write(PanelText, Translation::Text(Translation::m_help));
  for (size_t i = 0; i < 3; ++i) {
    Write(BigText[i], verbs[i]);
    Write(SmallText[i], objects[i]);
  }
  // Row 0 is the next-tile hint, so it takes the small price; the shuffle costs nothing and gets a
  // word instead.
  Write(CoinsText[0], std::to_string(smallPrice));
  Write(CoinsText[1], std::to_string(bigPrice));
  Write(CoinsText[2], Translation::Text(Translation::m_free));
}

void HintPanelWindow::Close() {
  // HintPanel may be null after a failed check, hence the guard.
  if (refs_.ok()) HintPanel->setShown(false);
}

// Only starts the clip; hiding the panel is left to Close.
void HintPanelWindow::CloseWithAnim() {
  if (refs_.ok()) panels::PlayClip(HintPanel, "HintPanel_close");
}
