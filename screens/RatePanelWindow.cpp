#include "screens/RatePanelWindow.h"

#include "platform/app.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void RatePanelWindow::Start() {
  if (panelText) panelText->text = Translation::Text(Translation::m_rate);
  if (rateText) rateText->text = Translation::Text(Translation::m_rate);
  if (laterText) laterText->text = Translation::Text(Translation::m_close);
  if (fullText) fullText->text = Translation::Text(Translation::m_rateInvitationStart);
}

void RatePanelWindow::Close() {
  if (RatePanel) RatePanel->setShown(false);
}

void RatePanelWindow::CloseWithAnim() { panels::PlayClip(RatePanel, "RatePanel_close"); }

void RatePanelWindow::OpenUrl() {
  // The app's own page in the store; the panel stays open.
  platform::App().OpenLink("market://details?id=" + platform::App().identifier());
  saves.LoadSave();
  saves.rate = true;
  saves.ValueSave();
}
