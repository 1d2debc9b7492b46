#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Stable identity of a live engine object. The generation changes when the
// object dies, so an old id never resolves to whatever reuses its slot.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = never an object
  constexpr std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | index; }
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
  explicit constexpr operator bool() const { return generation != 0; }
};

class Object;

// Slot table behind every handle. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* obj);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeList();
};

// Base of nodes and components: anything a handle or a tween tag may name.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { Kill(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // True until the object is destroyed (even while its memory waits to be freed).
  bool IsAlive() const { return alive_; }

 protected:
  friend class Scene;
  // Ends the identity now; handles resolve to null from here on.
  void Kill() {
    if (!alive_) return;
    alive_ = false;
    ObjectRegistry::Unregister(id_);
  }

 private:
  ObjectId id_;
  bool alive_ = true;
};

// Weak, generation-checked reference. Safe to hold past the object's death.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* obj) : id_(obj ? obj->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose
  Handle(T& obj) : id_(obj.Id()) {}                      // NOLINT

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
