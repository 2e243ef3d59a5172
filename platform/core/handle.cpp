#include "platform/handle.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// One table for the process, not one per engine: a handle kept past its
// engine (a test's, say) must not read an object of the next engine that
// happens to take the same slot.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

ObjectHandle::ObjectHandle(const Object* object) {
  if (object) *this = object->handle();
}

Object* ObjectHandle::Get() const {
  if (generation_ == 0) return nullptr;
  const auto& slots = Table().slots;
  if (slot_ >= slots.size()) return nullptr;
  const Slot& s = slots[slot_];
  return s.generation == generation_ ? s.object : nullptr;
}

ObjectHandle ObjectHandle::Register(Object* object) {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    const uint32_t index = t.free.back();
    t.free.pop_back();
    Slot& s = t.slots[index];
    ++s.generation;
    s.object = object;
    return {index, s.generation};
  }
  t.slots.push_back({object, 1});
  return {static_cast<uint32_t>(t.slots.size() - 1), 1};
}

void ObjectHandle::Release(ObjectHandle handle) {
  SlotTable& t = Table();
  if (handle.generation_ == 0 || handle.slot_ >= t.slots.size()) return;
  Slot& s = t.slots[handle.slot_];
  if (s.generation != handle.generation_ || !s.object) return;  // released already
  s.object = nullptr;
  // A slot whose generations are used up is never handed out again, so no
  // slot and generation ever name two objects.
  if (s.generation != std::numeric_limits<uint32_t>::max()) t.free.push_back(handle.slot_);
}

void DropGone(std::vector<ObjectHandle>& list) {
  std::erase_if(list, [](const ObjectHandle& h) { return h.Get() == nullptr; });
}

}  // namespace platform
