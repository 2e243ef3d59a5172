#pragma once
// Reading the game's lists of object handles in tests.

#include <ostream>
#include <vector>

#include "platform/engine.h"

namespace platform {
// How a failed assertion shows a handle: the object's path, or that it is gone.
inline void PrintTo(const ObjectHandle& handle, std::ostream* out) {
  const Object* o = handle.Get();
  *out << (o ? o->path() : std::string("(gone)"));
}
}  // namespace platform

namespace fixture {
// The objects of a list in list order; null stands for a gone one, so that a
// test walking the list trips over it instead of passing it by.
inline std::vector<platform::Object*> Objects(const std::vector<platform::ObjectHandle>& list) {
  std::vector<platform::Object*> out;
  out.reserve(list.size());
  for (const platform::ObjectHandle& h : list) out.push_back(h.Get());
  return out;
}
}  // namespace fixture
