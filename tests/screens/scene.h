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
#include "support/session.h"

namespace scene {

// The headless front end with the save file in its own temporary folder;
// each test builds the screens it needs.
using fixture::Session;
using fixture::Saved;
using fixture::Seed;

inline std::string SavePath(const platform::Headless& h) { return h.keptFolder() + "/save.plomex"; }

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
