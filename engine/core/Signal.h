#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Listeners of one kind of news, each tied to a live object (a node or a
// component): a listener ends with its owner, so none is called into a
// destroyed object and no owner has to say goodbye. Main thread only.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // `listener` hears every Emit from now on while `owner` lives.
  void Connect(const Object& owner, std::function<void(Args...)> listener) {
    listeners_.push_back({owner.Id(), std::move(listener)});
  }
  // `owner`'s listeners hear nothing more, from this moment.
  void Disconnect(const Object& owner) {
    for (Listener& l : listeners_)
      if (l.owner == owner.Id()) l.owner = {};
  }

  // Each listener whose owner lives, in the order they connected; one that
  // connects meanwhile hears the next Emit.
  void Emit(Args... args) {
    ++emitting_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (ObjectRegistry::Resolve(listeners_[i].owner)) {
        // A copy: the listener may connect another, which can move the list.
        const std::function<void(Args...)> call = listeners_[i].call;
        call(args...);
      }
    if (--emitting_ == 0) Prune();
  }

  // The listeners whose owners live.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Listener& l : listeners_) n += ObjectRegistry::Resolve(l.owner) ? 1 : 0;
    return n;
  }

 private:
  struct Listener {
    ObjectId owner;
    std::function<void(Args...)> call;
  };
  void Prune() {
    std::erase_if(listeners_, [](const Listener& l) { return !ObjectRegistry::Resolve(l.owner); });
  }

  std::vector<Listener> listeners_;
  int emitting_ = 0;
};

}  // namespace engine
