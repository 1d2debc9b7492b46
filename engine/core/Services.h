#pragma once

#include <string>
#include <utility>

#include "engine/core/TypeName.h"
#include <vector>

namespace engine {

// The frame's services (clock, tasks, audio...) a scene offers its components,
// found by type. Whoever runs the scene provides them and outlives it, so the
// registry holds plain references and owns nothing.
class ServiceRegistry {
 public:
  template <class T>
  void Provide(T* service) {
    for (auto& [key, ptr] : entries_)
      if (key == KeyOf<T>()) {
        ptr = service;
        return;
      }
    entries_.emplace_back(KeyOf<T>(), service);
  }

  // Null when nothing provides it.
  template <class T>
  T* Find() const {
    for (const auto& [key, ptr] : entries_)
      if (key == KeyOf<T>()) return static_cast<T*>(ptr);
    return nullptr;
  }

  // Fatal when nothing provides it: a component asked for a service its scene lacks.
  template <class T>
  T& Get() const {
    T* service = Find<T>();
    if (!service) Missing(TypeName<T>());
    return *service;
  }

 private:
  template <class T>
  static const void* KeyOf() {
    static const char key = 0;
    return &key;
  }
  [[noreturn]] static void Missing(const std::string& type);

  std::vector<std::pair<const void*, void*>> entries_;
};

}  // namespace engine
