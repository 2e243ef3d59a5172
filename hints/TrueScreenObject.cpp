#include "hints/TrueScreenObject.h"

#include "platform/animation.h"

namespace {
// The first animation on the object or below it, depth first through shown
// children. The object's own flag is not asked: hiding it must still reach
// its clip.
platform::Animation* FirstAnimation(const platform::Object* obj) {
  if (auto* anim = obj->Own<platform::Animation>()) return anim;
  for (platform::Object* child : obj->children())
    if (child->shown())
      if (auto* anim = FirstAnimation(child)) return anim;
  return nullptr;
}
}  // namespace

void TrueScreenObject::Start() { Wired(); }

void TrueScreenObject::SetActiveObject(bool active) {
  if (!Wired()) return;
  game->setShown(active);
  // A hidden panel keeps the clip request; the clip runs once it is shown.
  if (auto* anim = FirstAnimation(game)) anim->Play("HintPanel_start");
}

void TrueScreenObject::ActiveObject(bool active) {
  if (Wired()) game->setShown(active);
}
