// Screen 1, the main menu: play, change language, the reset button with its
// progress-reset panel, the developer's other games and the sound switch.

#include <cmath>
#include <memory>

#include "platform/sound.h"
#include "screendata/BackKey.h"
#include "screendata/Kit.h"
#include "screendata/Screens.h"
#include "screens/ChooseScene.h"
#include "screens/PlaySceneSettings.h"
#include "screens/ResetProgressPanelWindow.h"
#include "screens/SoundButtonLogic.h"
#include "screens/SoundMain.h"
#include "texts/Translation.h"

namespace screens {
using namespace platform;

namespace {

constexpr Vec2 kWide{3.8f, 0.9f};

// The sound switch's two pictures, drawn here: a speaker with sound waves,
// and a speaker crossed out.
PictureRef SpeakerPicture(bool on) {
  constexpr int n = 32;
  auto p = std::make_shared<Picture>();
  p->name = on ? "sound_on" : "sound_off";
  p->width = n;
  p->height = n;
  p->rgba.assign(static_cast<size_t>(n * n * 4), 0);
  auto put = [&](int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= n || y >= n) return;
    size_t i = static_cast<size_t>((y * n + x) * 4);
    p->rgba[i] = static_cast<std::uint8_t>(c.r * 255);
    p->rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
    p->rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255);
    p->rgba[i + 3] = 255;
  };
  const Color ink = kit::kInk;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int dy = y < 16 ? 15 - y : y - 16;  // distance from the middle row
      bool body = x >= 4 && x < 10 && dy < 5;
      bool cone = x >= 10 && x < 17 && dy < 5 + (x - 10);
      if (body || cone) put(x, y, ink);
    }
  if (on) {
    // Two arcs to the right of the cone.
    for (float r : {6.0f, 11.0f})
      for (int y = 0; y < n; ++y)
        for (int x = 18; x < n; ++x) {
          float dx = static_cast<float>(x) - 14.5f, dy = static_cast<float>(y) - 15.5f;
          float dist = std::sqrt(dx * dx + dy * dy);
          if (dist >= r && dist < r + 2.0f && std::abs(dy) < dx * 1.4f) put(x, y, ink);
        }
  } else {
    const Color red = Color::FromBytes(214, 60, 50);
    for (int i = 0; i < 11; ++i)
      for (int w = 0; w < 2; ++w) {
        put(19 + i + w, 10 + i, red);
        put(29 - i + w, 10 + i, red);
      }
  }
  return p;
}

Button* AddMenuButton(Object* root, const std::string& name, float y, Color colour, Label** caption,
                      float fontSize = 0.36f) {
  return kit::AddButton(root, name, {0, y, 0}, kWide, colour, caption, fontSize);
}
}  // namespace

void BuildMenu(Engine& engine) {
  Object* root = kit::ScreenRoot(engine, "Menu");

  auto* menu = root->AddComponent<PlaySceneSettings>();
  auto* sound = root->AddComponent<SoundMain>();
  AddBackKey(root);
  menu->indexLevel = LevelCount();

  // Play: on to the level choice.
  {
    auto* b = kit::AddButton(root, "PlayButton", {0, 1.9f, 0}, {3.8f, 1.2f}, kit::kAccent, &menu->playText, 0.5f);
    auto* go = b->object()->AddComponent<ChooseScene>();
    go->sceneindex = kLevelChoice;
    b->clicks.Add([sound, go] {
      sound->SoundForButton();
      go->OpenScene();
    });
  }
  // Change language: back to the language choice, which asks again. Its
  // caption is the current language's own name.
  {
    Label* caption = nullptr;
    auto* b = AddMenuButton(root, "ChangeLanguageButton", 0.4f, Color::FromBytes(46, 160, 110), &caption);
    caption->text = Translation::Text(Translation::language);
    auto* go = b->object()->AddComponent<ChooseScene>();
    go->sceneindex = kLanguageChoice;
    b->clicks.Add([sound, go] {
      sound->SoundForButton();
      go->OpenLangScene();
    });
  }
  // Reset: hidden until the menu's start finds the language's levels all done.
  {
    auto* b = AddMenuButton(root, "ResetButton", -2.0f, Color::FromBytes(214, 86, 66), &menu->resetText);
    b->clicks.Add([sound, menu] {
      sound->SoundForButton();
      menu->ShowResetPanelWindow();
    });
    menu->ResetButton = b->object();
    menu->ResetButton->setShown(false);
  }
  // The developer's other games in the store.
  {
    auto* b = AddMenuButton(root, "OurGamesButton", -0.8f, kit::kInk, &menu->ourGameText, 0.32f);
    b->clicks.Add([sound, menu] {
      sound->SoundForButton();
      menu->OpenUrlAllOurGame();
    });
  }
  // The sound switch, top right. Turning sound on clicks at once; turning
  // it off stays silent.
  {
    Object* o = kit::Node(root, "SoundButton", {2.1f, 4.3f, 0}, {0.9f, 0.9f});
    auto* switcher = o->AddComponent<SoundButtonLogic>();
    switcher->soundbutton = kit::AddImage(o, {1, 1, 1, 1});
    switcher->soundImage = {SpeakerPicture(true), SpeakerPicture(false)};
    o->AddComponent<Button>()->clicks.Add([sound, switcher] {
      switcher->ButtonSounsActive();
      sound->SoundForButton();
    });
  }

  // The progress-reset panel, over everything else.
  {
    kit::PanelParts parts = kit::MakePanel(root, "ResetProgressPanel", {4.8f, 4.2f});
    auto* window = parts.panel->AddComponent<ResetProgressPanelWindow>();
    window->ResetProgressPanel = parts.panel;
    window->ResetButton = menu->ResetButton;
    window->topText = kit::AddLabel(parts.card, "Title", {0, 1.55f, 0}, {4.4f, 0.6f}, "", 0.42f);
    window->messageText = kit::AddLabel(parts.card, "Message", {0, 0.35f, 0}, {4.4f, 1.4f}, "", 0.32f);
    auto* ok = kit::AddButton(parts.card, "OkButton", {-1.0f, -1.4f, 0}, {1.8f, 0.7f}, kit::kAccent, &window->okText);
    // The reset itself leaves the panel open; the menu closes it once done.
    ok->clicks.Add([sound, window] {
      sound->SoundForButton();
      window->ClearAllProgress();
      window->CloseWithAnim();
    });
    Label* cross = nullptr;
    auto* close = kit::AddButton(parts.card, "CloseButton", {1.0f, -1.4f, 0}, {1.8f, 0.7f}, kit::kInk, &cross);
    cross->text = "X";
    close->clicks.Add([sound, window] {
      sound->SoundForButton();
      window->CloseWithAnim();
    });
    kit::AddPanelClips(parts, "ResetProgressPanel_start", "ResetProgressPanel_close", [window] { window->Close(); });
    menu->ResetProgressPanel = parts.panel;
  }

  kit::AddClickSound(root);
}
}  // namespace screens
