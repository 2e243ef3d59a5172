#pragma once
// The references a component takes from the screen data (objects, labels,
// templates, other components), checked once when it starts. A component
// missing any of them says which in the error log and then does nothing, so
// a wiring slip shows at once instead of as a board that quietly misbehaves.

#include <initializer_list>

namespace screens {

class ScreenRefs {
 public:
  struct Ref {
    template <class T>
    Ref(const char* refName, const T* ref) : name(refName), set(ref != nullptr) {}
    Ref(const char* refName, bool isSet) : name(refName), set(isSet) {}
    const char* name;
    bool set;
  };

  // On the first call logs "<component>: <name> is not set on the screen"
  // for each missing reference; later calls give the first answer again.
  bool Check(const char* component, std::initializer_list<Ref> refs);
  // True once checked with every reference set.
  bool ok() const { return state_ == State::Wired; }

 private:
  enum class State { Unchecked, Wired, Missing };
  State state_ = State::Unchecked;
};

}  // namespace screens
