#include "screens/ResetProgressPanelWindow.h"

#include "platform/text.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void ResetProgressPanelWindow::Start() {
  if (!Wired()) return;
  topText->text = Translation::Text(Translation::m_reset);
  okText->text = platform::ToUpper(Translation::Text(Translation::m_ok));
  messageText->text = Translation::Text(Translation::m_eraseWarning);
}

void ResetProgressPanelWindow::ClearAllProgress() {
  if (!Wired()) return;
  saves.LoadSave();
  // A language index outside the seven names no progress to clear.
  if (const auto lang = Translation::Language()) {
    const size_t l = *lang;
    saves.progress_ended_levels[l] = 0;
    saves.indexSolvedWords[l].clear();
    saves.bighint[l].clear();
    saves.smallhint[l].clear();
    // Left empty: the board adds one count per word file when it next opens
    // a level with an empty list.
    saves.dopsmall[l].clear();
  }
  saves.ValueSave();
  ResetButton->setShown(false);
}

void ResetProgressPanelWindow::Close() {
  if (Wired()) ResetProgressPanel->setShown(false);
}

void ResetProgressPanelWindow::CloseWithAnim() {
  if (Wired()) panels::PlayClip(ResetProgressPanel, "ResetProgressPanel_close");
}

bool ResetProgressPanelWindow::Wired() {
  return refs_.Check("ResetProgressPanelWindow", {{"ResetProgressPanel", ResetProgressPanel},
                                                  {"ResetButton", ResetButton},
                                                  {"topText", topText},
                                                  {"okText", okText},
                                                  {"messageText", messageText}});
}
