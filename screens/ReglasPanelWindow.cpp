/*
 * Puts the translated rules and captions into the rules panel when it starts. CloseWithAnim only
 * starts the clip; the hiding itself is done by Close. Every method checks the wiring first, so
 * one missing label turns off the whole component, closing included.
 */
#include "screens/ReglasPanelWindow.h"

#include "platform/text.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void ReglasPanelWindow::Start() {
  if (!Wired()) return;
  okTet->text = platform::ToUpper(Translation::Text(Translation::m_ok));
  PanelText->text = Translation::Text(Translation::m_rules);
  ReglationText->text = Translation::Text(Translation::m_helpText);
}

void ReglasPanelWindow::Close() {
  if (Wired()) ReglasPanel->setShown(false);
}

void ReglasPanelWindow::CloseWithAnim() {
  if (Wired()) panels::PlayClip(ReglasPanel, "ReglasPanel_close");
}

bool ReglasPanelWindow::Wired() {
  return refs_.Check("ReglasPanelWindow", {{"ReglasPanel", ReglasPanel},
                                           {"okTet", okTet},
                                           {"PanelText", PanelText},
                                           {"ReglationText", ReglationText}});
}
