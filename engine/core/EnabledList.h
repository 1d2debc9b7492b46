#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The enabled components of one kind, in the order they were enabled, so
// that finding them never walks the tree. A kind adds itself in OnEnable and
// leaves in OnDisable; handles keep a dying one from being reached.
template <class T>
class EnabledList {
 public:
  static void Add(T& c) { Items().emplace_back(c); }
  static void Remove(T& c) {
    auto& items = Items();
    items.erase(std::remove(items.begin(), items.end(), Handle<T>(c)), items.end());
  }
  static const std::vector<Handle<T>>& All() { return Items(); }

 private:
  static std::vector<Handle<T>>& Items() {
    static std::vector<Handle<T>> items;
    return items;
  }
};

}  // namespace engine
