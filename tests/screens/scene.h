#pragma once
// Small scenes for the screen tests: a save file seeded with chosen values, a
// panel with its clips and labels, the click-sound object.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "progress/SaveValue.h"
#include "progress/SavesXMLLogic.h"

namespace scene {

// The headless front end with the save file in its own temporary folder.
struct Session : platform::Headless {
  explicit Session(platform::HeadlessOptions options = {}) : Headless(std::move(options)) {}
};

inline std::string SavePath(const platform::Headless& h) { return h.keptFolder() + "/save.plomex"; }

// The record as the file holds it now.
inline SaveValue Saved() {
  SaveValue s;
  s.LoadSave();
  return s;
}

// Writes a record made from the defaults and changed by `edit`.
inline void Seed(const std::function<void(SaveValue&)>& edit) {
  SaveValue s;
  edit(s);
  s.ValueSave();
}

// A clip of `length` seconds whose last moment calls `atEnd` (if any).
inline platform::Clip MakeClip(const std::string& name, float length, std::function<void()> atEnd = {}) {
  platform::Clip c;
  c.name = name;
  c.length = length;
  if (atEnd) c.events.push_back({length, std::move(atEnd)});
  return c;
}

inline platform::Label* AddLabel(platform::Object* parent, const std::string& name) {
  return parent->AddChild(name)->AddComponent<platform::Label>();
}

// "soundscreenobj" with a sound source holding `clip`, on a child of it.
inline platform::Object* ClickObject(platform::Engine& e, const std::string& clip = "click") {
  platform::Object* o = e.CreateRoot("soundscreenobj");
  o->AddChild("source")->AddComponent<platform::SoundSource>()->sound = clip;
  return o;
}

}  // namespace scene
