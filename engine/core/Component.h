#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Services.h"

namespace engine {

class Node;
class Scene;
class Task;

// Behaviour attached to a node. The scene calls the hooks; a component never
// calls its own hooks. Owned by its node.
class Component : public Object {
 public:
  ~Component() override = default;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, alive, and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs `action` once after `seconds` of game time, from the frame loop. The
  // call belongs to this component: it is dropped unrun if the component dies
  // first, so the action may use `this`.
  void Invoke(double seconds, std::function<void()> action);
  // Starts a coroutine owned by this component: dropped unrun once it dies.
  void StartTask(Task task);

  // What the scene this component lives in offers: clock, screen, tasks, audio...
  const ServiceRegistry& Services() const;

 protected:
  Component() = default;

  // Once, the first time the node is active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Once, before the first Update.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  // Only for components that woke.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;  // the owner; set before any hook runs
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;
};

}  // namespace engine
