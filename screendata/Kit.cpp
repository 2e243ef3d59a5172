/*
 * Builds the objects and components that screens are assembled from. Node is the base step: it
 * makes a named child, places and sizes it, and the label, button and panel builders add
 * components to what it returns. A panel with clips takes two calls, MakePanel for the hidden
 * objects and then AddPanelClips, which needs the Animation that MakePanel leaves in PanelParts.
 */
#include "screendata/Kit.h"

#include "platform/sound.h"

namespace kit {
using namespace platform;

Object* ScreenRoot(Engine& engine, const std::string& name) {
  Object* root = engine.CreateRoot(name);
  root->setSize({kScreenWidth, kScreenHeight});
  AddImage(root, kBackground);
  return root;
}

void AddClickSound(Object* root) { Node(root, "soundscreenobj")->AddComponent<SoundSource>()->sound = "click"; }

Object* Node(Object* parent, const std::string& name, Vec3 pos, Vec2 size) {
  Object* o = parent->AddChild(name);
  o->setLocalPosition(pos);
  o->setSize(size);
  return o;
}

Label* AddLabel(Object* parent, const std::string& name, Vec3 pos, Vec2 size, const std::string& text,
                float fontSize, Color color) {
  Label* l = Node(parent, name, pos, size)->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  return l;
}

Image* AddImage(Object* obj, Color color, bool takesTaps) {
  Image* img = obj->AddComponent<Image>();
  img->color = color;
  img->takesTaps = takesTaps;
  return img;
}

Button* AddButton(Object* parent, const std::string& name, Vec3 pos, Vec2 size, Color color, Label** caption,
                  float fontSize) {
  Object* o = Node(parent, name, pos, size);
  AddImage(o, color);
  Button* b = o->AddComponent<Button>();
  // The caption covers the whole button and is created even when the caller wants no pointer to
  // it, so such a button still has an empty child named Caption.
  Label* l = AddLabel(o, "Caption", {}, size, "", fontSize, {1, 1, 1, 1});
  if (caption) *caption = l;
  return b;
}

PanelParts MakePanel(Object* parent, const std::string& name, Vec2 cardSize) {
  PanelParts parts;
  parts.panel = Node(parent, name, {}, {kScreenWidth, kScreenHeight});
  AddImage(parts.panel, kShade);
  parts.card = Node(parts.panel, "Card", {}, cardSize);
  AddImage(parts.card, kPanel);
  // The animation sits on the panel itself, so that the track path Card names its child and the
  // empty path means the shade.
  parts.animation = parts.panel->AddComponent<Animation>();
  parts.panel->setShown(false);
  return parts;
}

void AddPanelClips(const PanelParts& parts, const std::string& startClip, const std::string& closeClip,
                   std::function<void()> onClosed) {
  // The card grows in and fades; closing shrinks it, then the panel hides.
  Clip open{startClip, 0.25f, {}, {}};
  open.tracks.push_back({"Card", TrackProperty::Scale, {{0, {0.6f, 0.6f, 1}}, {0.25f, {1, 1, 1}}}});
  // Ends at kShade.a, 0.55, the alpha MakePanel gave the shade. No track here turns the panel on,
  // so it has to be shown separately.
  open.tracks.push_back({"", TrackProperty::Alpha, {{0, {0, 0, 0}}, {0.25f, {kShade.a, 0, 0}}}});
  parts.animation->AddClip(std::move(open));
  Clip close{closeClip, 0.2f, {}, {}};
  close.tracks.push_back({"Card", TrackProperty::Scale, {{0, {1, 1, 1}}, {0.2f, {0.6f, 0.6f, 1}}}});
  close.tracks.push_back({"", TrackProperty::Alpha, {{0, {kShade.a, 0, 0}}, {0.2f, {0, 0, 0}}}});
  close.events.push_back({0.2f, std::move(onClosed)});
  parts.animation->AddClip(std::move(close));
}

}  // namespace kit
