// Screen 0, the language choice: a column of seven language buttons, each in
// a colour of its own, cloned from one template by the start-up.

#include "platform/sound.h"
#include "screendata/BackKey.h"
#include "screendata/Kit.h"
#include "screendata/Screens.h"
#include "screendata/Wiring.h"
#include "screens/LanguageButton.h"
#include "screens/SoundMain.h"

namespace screens {
using namespace platform;

namespace {
constexpr Vec2 kButton{3.8f, 0.9f};
constexpr float kGap = 0.22f;
constexpr int kLanguages = 7;

// The language button: its colour on the object itself, the language's name
// on a child.
const Template& LanguageProto() {
  static const Template t{"LangButton", {}, {1, 1, 1}, kButton, [](Object& b) {
                            kit::AddImage(&b, kit::kAccent);
                            b.AddComponent<Button>();
                            kit::AddLabel(&b, "Text", {}, kButton, "", 0.4f, {1, 1, 1, 1});
                          }};
  return t;
}

// One colour per language, in language order.
const std::vector<Color> kColours = {
    Color::FromBytes(41, 128, 219),  // English
    Color::FromBytes(46, 160, 110),  // French
    Color::FromBytes(214, 86, 66),   // Russian
    Color::FromBytes(232, 160, 36),  // Spanish
    Color::FromBytes(142, 88, 196),  // Portuguese
    Color::FromBytes(40, 160, 170),  // German
    Color::FromBytes(204, 72, 140),  // Italian
};
}  // namespace

void BuildLanguageChoice(Engine& engine) {
  Object* root = kit::ScreenRoot(engine, "LanguageChoice");

  // First on the root, so that the save file exists before the click sound's
  // component reads it.
  auto* chooser = root->AddComponent<LanguageButton>();
  WireLanguageButton(*chooser);
  root->AddComponent<SoundMain>();
  AddBackKey(root);

  const float height = kLanguages * kButton.y + (kLanguages - 1) * kGap;
  Object* list = kit::Node(root, "Languages", {0, 0, 0}, {kButton.x, height});
  auto* grid = list->AddComponent<GridLayout>();
  grid->cellSize = kButton;
  grid->spacing = {0, kGap};
  grid->columns = 1;

  chooser->langTransform = list;
  chooser->langProto = &LanguageProto();
  chooser->col = kColours;

  kit::AddClickSound(root);
}
}  // namespace screens
