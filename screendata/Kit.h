#pragma once
// Small builders for screen data: objects, labels, images, buttons and
// panels with their opening and closing clips. Screens are 10 world units
// tall and 5.625 wide, with the origin at the centre and y up.

#include <functional>
#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace kit {

inline constexpr float kScreenWidth = 5.625f;
inline constexpr float kScreenHeight = 10.0f;

// Colours of the game's look.
inline constexpr platform::Color kBackground{0.93f, 0.95f, 0.98f, 1};
inline constexpr platform::Color kInk{0.15f, 0.17f, 0.22f, 1};
inline constexpr platform::Color kAccent{0.16f, 0.50f, 0.86f, 1};
inline constexpr platform::Color kPanel{1, 1, 1, 1};
inline constexpr platform::Color kShade{0, 0, 0, 0.55f};

// A screen's root: the whole screen, with the background colour.
platform::Object* ScreenRoot(platform::Engine& engine, const std::string& name);
// The object whose sound source every tap's click plays ("soundscreenobj").
void AddClickSound(platform::Object* root);

platform::Object* Node(platform::Object* parent, const std::string& name, platform::Vec3 pos = {},
                           platform::Vec2 size = {});
platform::Label* AddLabel(platform::Object* parent, const std::string& name, platform::Vec3 pos,
                          platform::Vec2 size, const std::string& text = "", float fontSize = 0.3f,
                          platform::Color color = kInk);
platform::Image* AddImage(platform::Object* obj, platform::Color color, bool takesTaps = true);
// A button with a coloured background and a caption label (returned through `caption`).
platform::Button* AddButton(platform::Object* parent, const std::string& name, platform::Vec3 pos,
                            platform::Vec2 size, platform::Color color, platform::Label** caption = nullptr,
                            float fontSize = 0.28f);

// A panel over the whole screen: a shade that shields what lies under it,
// a card in the middle (returned through `card`), and an animation holding
// `startClip` and `closeClip`. The closing clip's last event calls `onClosed`
// (the window component's Close), bound later through the returned clip
// hooks. The panel starts hidden.
struct PanelParts {
  platform::Object* panel = nullptr;
  platform::Object* card = nullptr;
  platform::Animation* animation = nullptr;
};
PanelParts MakePanel(platform::Object* parent, const std::string& name, platform::Vec2 cardSize);
// Adds the opening and closing clips; the closing clip calls `onClosed` at its end.
void AddPanelClips(const PanelParts& parts, const std::string& startClip, const std::string& closeClip,
                   std::function<void()> onClosed);

}  // namespace kit
