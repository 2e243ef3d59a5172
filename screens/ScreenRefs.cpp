/*
 * Remembers the first check's outcome, so components can ask before each action without logging
 * again.
 */
#include "screens/ScreenRefs.h"

#include <string>

#include "platform/log.h"

namespace screens {

bool ScreenRefs::Check(const char* component, std::initializer_list<Ref> refs) {
  if (state_ != State::Unchecked) return ok();
  state_ = State::Wired;
  for (const Ref& ref : refs) {
    if (ref.set) continue;
    platform::Log::Error(std::string(component) + ": " + ref.name + " is not set on the screen");
    // The loop goes on, so one check names every missing reference.
    state_ = State::Missing;
  }
  return ok();
}

}  // namespace screens
