#pragma once
// A weak handle to an object of the tree: what a list of objects holds.
//
// A handle is a slot number and the generation of the object that held the
// slot; it reads as empty once that object has left the tree (its subtree
// destroyed at the end of a frame, its screen replaced, the engine gone).
// A slot taken again by a later object gets a new generation, so a handle
// never comes back to life for a different object, even one made in the same
// memory. Objects are made and read on the main thread only.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Object;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  // Implicit, so that a list takes an object as it is made.
  ObjectHandle(const Object* object);  // NOLINT(google-explicit-constructor)
  // A handle is never compared with a null pointer: an empty handle and one
  // whose object is gone are different handles. Read Get() instead.
  ObjectHandle(std::nullptr_t) = delete;

  // The object, or null once it has left the tree (or for an empty handle).
  Object* Get() const;

  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
  friend auto operator<=>(const ObjectHandle&, const ObjectHandle&) = default;

 private:
  friend class Object;
  ObjectHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  // A slot for a new object; Release frees it for a later one.
  static ObjectHandle Register(Object* object);
  static void Release(ObjectHandle handle);

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 only in the empty handle
};

// Takes the handles whose objects are gone out of a list, keeping the order
// of the others.
void DropGone(std::vector<ObjectHandle>& list);

}  // namespace platform
