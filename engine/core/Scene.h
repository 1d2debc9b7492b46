#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Services.h"

namespace engine {

// The tree of nodes and the lifecycle of their components.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Detached nodes live here; it is never destroyed, moved or deactivated.
  Node& Root() { return *root_; }
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // Builds the whole tree before any component of it wakes. The node returned
  // is dead (not null) when waking destroyed it.
  Node& Instantiate(const NodeTemplate& tmpl, Node* parent = nullptr);
  // Detaches now; hooks run now; memory is freed by EndFrame.
  void Destroy(Node& node);
  Node* Find(std::string_view path) { return root_->Find(path); }
  // Destroys every node, running their hooks; freed by EndFrame, like any node.
  void DestroyAll();

  // Frame phases, run by the engine in this order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void EndFrame();

  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);

  std::size_t PendingFreeCount() const { return graveyard_.size(); }

  // What the engine running this scene offers its components.
  ServiceRegistry& Services() { return services_; }
  // The latest live scene, or null: only for code with no node at hand (the
  // main camera); a component asks its own node's scene.
  static Scene* Running();

 private:
  friend class Node;
  void Register(Component& c) { components_.push_back(&c); }
  bool LifecycleSuspended() const { return suspended_ > 0; }
  Node& Build(const NodeTemplate& tmpl, Node& parent);
  void Link(const NodeTemplate& tmpl, Node& node, Node& root);
  void Bury(std::unique_ptr<Node> node);
  template <class F>
  void ForEachLive(F&& f);

  ServiceRegistry services_;
  std::unique_ptr<Node> root_;
  // Every component in creation order; dead ones are dropped at EndFrame.
  std::vector<Component*> components_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  int suspended_ = 0;
};

}  // namespace engine
