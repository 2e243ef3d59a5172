/*
 * Fills the rating panel's labels and, on request, opens the store page and records that in the
 * save file. Close hides the panel at once, while CloseWithAnim only starts the closing clip.
 */
#include "screens/RatePanelWindow.h"

#include "platform/app.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void RatePanelWindow::Start() {
  if (!Wired()) return;
  panelText->text = Translation::Text(Translation::m_rate);
  rateText->text = Translation::Text(Translation::m_rate);
  laterText->text = Translation::Text(Translation::m_close);
  fullText->text = Translation::Text(Translation::m_rateInvitationStart);
}

void RatePanelWindow::Close() {
  if (Wired()) RatePanel->setShown(false);
}

void RatePanelWindow::CloseWithAnim() {
  if (Wired()) panels::PlayClip(RatePanel, "RatePanel_close");
}

void RatePanelWindow::OpenUrl() {
  if (!Wired()) return;
  // The app's own page in the store; the panel stays open.
  platform::App().OpenLink("market://details?id=" + platform::App().identifier());
  // Reloaded first, so that writing the record back changes the rate flag and keeps what other
  // components saved since.
  saves.LoadSave();
  // Set once the link has been requested, whether or not the player goes on to rate.
  saves.rate = true;
  saves.ValueSave();
}

bool RatePanelWindow::Wired() {
  return refs_.Check("RatePanelWindow", {{"RatePanel", RatePanel},
                                         {"panelText", panelText},
                                         {"rateText", rateText},
                                         {"laterText", laterText},
                                         {"fullText", fullText}});
}
