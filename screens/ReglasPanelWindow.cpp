#include "screens/ReglasPanelWindow.h"

#include "platform/text.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void ReglasPanelWindow::Start() {
  if (okTet) okTet->text = platform::ToUpper(Translation::Text(Translation::m_ok));
  if (PanelText) PanelText->text = Translation::Text(Translation::m_rules);
  if (ReglationText) ReglationText->text = Translation::Text(Translation::m_helpText);
}

void ReglasPanelWindow::Close() {
  if (ReglasPanel) ReglasPanel->setShown(false);
}

void ReglasPanelWindow::CloseWithAnim() { panels::PlayClip(ReglasPanel, "ReglasPanel_close"); }
