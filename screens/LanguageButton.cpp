#include "screens/LanguageButton.h"

#include "platform/log.h"
#include "platform/ui.h"
#include "progress/SavesXMLLogic.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

bool LanguageButton::Wired() {
  return refs_.Check("LanguageButton", {{"langTransform", langTransform},
                                        {"langProto", langProto},
                                        {"resetTileCount", static_cast<bool>(resetTileCount)}});
}

void LanguageButton::Start() {
  if (!Wired()) return;
  if (SavesXMLLogic::SaveExists()) {
    saves.LoadSave();
    // A saved language that is none of the seven would index every
    // per-language table out of range: ask for the language again instead.
    if (saves.lanindex < -1 || saves.lanindex >= static_cast<int>(Translation::language.size())) {
      platform::Log::Warning("Saved language " + std::to_string(saves.lanindex) + " is unknown; choosing again");
      saves.lanindex = -1;
    }
    // -1 too: the change-language button stored it so that we ask again.
    Translation::languageindex = saves.lanindex;
    if (saves.lanindex != -1) object()->engine().LoadScreen(1);
  } else {
    // First run: the file exists, holding a new player's record, before any
    // other screen reads it.
    saves.ValueSave();
  }

  resetTileCount();

  // The load above happens once this start is over, so the buttons are made
  // either way and go with the screen.
  const int count = static_cast<int>(Translation::language.size());
  for (int i = 0; i < count; ++i) {
    const std::string& name = Translation::language[static_cast<size_t>(i)];
    if (indexcolor >= static_cast<int>(col.size())) indexcolor = 0;
    // An empty colour table would leave nothing to read: the buttons keep
    // the template's colour.
    MakeButton(name, i, col.empty() ? nullptr : &col[static_cast<size_t>(indexcolor)]);
    ++indexcolor;
  }
}

void LanguageButton::InstantiateLanguage(const std::string& lantext, int index, platform::Color colour) {
  MakeButton(lantext, index, &colour);
}

void LanguageButton::MakeButton(const std::string& lantext, int index, const platform::Color* colour) {
  if (!Wired()) return;
  // Appended last under the parent, with the template's placement relative
  // to that parent.
  platform::Object* button = object()->engine().Clone(*langProto, langTransform);
  if (auto* label = button->FindComponent<platform::Label>()) label->text = lantext;
  if (colour)
    if (auto* image = button->FindComponent<platform::Image>()) image->color = *colour;
  if (auto* tap = button->FindComponent<platform::Button>())
    tap->clicks.Add([this, index] { ChooseLanguage(index); });
}

void LanguageButton::ChooseLanguage(int index) {
  platform::Log::Debug(std::to_string(index));
  SoundMain::ClickSound();
  Translation::languageindex = index;
  // Reloaded first, so that only the language changes in the file.
  saves.LoadSave();
  saves.lanindex = index;
  saves.ValueSave();
  object()->engine().LoadScreen(1);
}
