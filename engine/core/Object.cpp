/*
 * Keeps a table of slots that turns ids into object pointers, reusing freed slots under a new
 * generation.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<std::uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* obj) {
  auto& slots = Slots();
  auto& free = FreeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = obj;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  // A second call with the same id stops here; otherwise the slot would enter the free list twice
  // and two objects would share it.
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  Slot& slot = slots[id.index];
  slot.object = nullptr;
  // Generation 0 means no object, so the wrap from 4294967295 goes to 1.
  if (++slot.generation == 0) slot.generation = 1;
  FreeList().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  const auto& slots = Slots();
  if (id.generation == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace engine
