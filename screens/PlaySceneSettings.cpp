#include "screens/PlaySceneSettings.h"

#include "platform/app.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "screens/Panels.h"
#include "texts/Translation.h"

void PlaySceneSettings::Start() {
  if (!Wired()) return;
  playText->text = Translation::Text(Translation::m_play);
  resetText->text = Translation::Text(Translation::m_reset);
  ourGameText->text = Translation::Text(Translation::ourgame);

  saves.LoadSave();
  // Tested only here: after a reset the button stays hidden until the menu
  // starts again with the rule holding. A language index outside the
  // seven has no count to compare.
  const auto lang = Translation::Language();
  if (lang && saves.progress_ended_levels[*lang] == indexLevel) ResetButton->setShown(true);
}

void PlaySceneSettings::ShowResetPanelWindow() {
  if (Wired()) panels::Open(ResetProgressPanel, "ResetProgressPanel_start");
}

void PlaySceneSettings::OpenUrlAllOurGame() {
  const std::string page = platform::Settings::Get(platform::Settings::kDeveloperPage);
  // No default address: a build without one opens nothing rather than a
  // made-up page.
  if (page.empty()) {
    platform::Log::Error(kNoDeveloperPage);
    return;
  }
  platform::App().OpenLink(page);
}

bool PlaySceneSettings::Wired() {
  return refs_.Check("PlaySceneSettings", {{"ResetProgressPanel", ResetProgressPanel},
                                           {"ResetButton", ResetButton},
                                           {"playText", playText},
                                           {"resetText", resetText},
                                           {"ourGameText", ourGameText}});
}
