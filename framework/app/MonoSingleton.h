#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace orv {

// Gives a scene component a static Ins of its own type, set when it wakes.
// The latest one created wins; Ins is null once it is destroyed.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Ins() { return ins_.Get(); }

 protected:
  // Overrides call this first, so Ins is set before their own set-up.
  void Awake() override { ins_ = engine::Handle<T>(GetComponent<T>()); }

 private:
  static inline engine::Handle<T> ins_;
};

}  // namespace orv
