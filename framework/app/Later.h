#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Component.h"

namespace orv {

// The moments a deferred step may belong to (one game, one showing of a
// dialog): a step of an earlier moment finds it moved on and does nothing.
class Epoch {
 public:
  void Next() { ++now_; }
  int Now() const { return now_; }

 private:
  int now_ = 0;
};

// `step(owner)` runs `seconds` of game time later, from the frame loop. It
// does nothing once the owner is gone (the owner's Invoke drops it), nor when
// `due` (asked only while the owner lives, so it may read the owner) says the
// moment has passed.
template <class T>
void Later(T& owner, double seconds, std::type_identity_t<std::function<void(T&)>> step,
           std::type_identity_t<std::function<bool(const T&)>> due = {}) {
  owner.Invoke(seconds, [&owner, step = std::move(step), due = std::move(due)] {
    if (!due || due(owner)) step(owner);
  });
}

// A step of the owner's present moment: dropped once `epoch` moved on.
template <class T>
void Later(T& owner, Epoch T::*epoch, double seconds, std::type_identity_t<std::function<void(T&)>> step) {
  Later<T>(owner, seconds, std::move(step),
           [epoch, at = (owner.*epoch).Now()](const T& o) { return (o.*epoch).Now() == at; });
}

}  // namespace orv
