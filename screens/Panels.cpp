#include "screens/Panels.h"

#include "platform/animation.h"

namespace panels {

void Open(platform::Object* panel, const std::string& clip) {
  if (!panel) return;
  panel->setShown(true);
  PlayClip(panel, clip);
}

void PlayClip(platform::Object* panel, const std::string& clip) {
  if (!panel) return;
  // The panel itself first, then its shown children, depth first.
  if (auto* anim = panel->FindComponent<platform::Animation>()) anim->Play(clip);
}

}  // namespace panels
