#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// Suspends component hooks while a tree is being assembled.
class SuspendScope {
 public:
  explicit SuspendScope(int& counter) : counter_(counter) { ++counter_; }
  ~SuspendScope() { --counter_; }
  SuspendScope(const SuspendScope&) = delete;
  SuspendScope& operator=(const SuspendScope&) = delete;

 private:
  int& counter_;
};

Scene*& RunningScene() {
  static Scene* running = nullptr;
  return running;
}
}  // namespace

Scene::Scene() : root_(new Node(*this, "")) {
  root_->activeInHierarchy_ = true;
  RunningScene() = this;
}

Scene::~Scene() {
  DestroyAll();
  EndFrame();
  if (RunningScene() == this) RunningScene() = nullptr;
}

Scene* Scene::Running() { return RunningScene(); }

void Scene::DestroyAll() {
  while (root_->ChildCount() > 0) Destroy(*root_->Child(root_->ChildCount() - 1));
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  if (!parent) parent = root_.get();
  parent->children_.push_back(std::unique_ptr<Node>(new Node(*this, std::move(name))));
  Node& node = *parent->children_.back();
  node.parent_ = parent;
  node.activeInHierarchy_ = parent->activeInHierarchy_;
  // Under a destroyed parent it is born dead and freed with it.
  if (!parent->IsAlive()) node.Kill();
  return node;
}

Node& Scene::Build(const NodeTemplate& tmpl, Node& parent) {
  Node& node = CreateNode(tmpl.name, &parent);
  node.activeSelf_ = tmpl.active;
  node.localPosition_ = tmpl.position;
  node.localScale_ = tmpl.scale;
  node.localRotation_ = tmpl.rotation;
  for (const auto& add : tmpl.components) add(node);
  for (const auto& child : tmpl.children) Build(child, node);
  return node;
}

void Scene::Link(const NodeTemplate& tmpl, Node& node, Node& root) {
  for (const auto& link : tmpl.links) link(node, root);
  for (std::size_t i = 0; i < tmpl.children.size() && i < node.ChildCount(); ++i)
    Link(tmpl.children[i], *node.Child(i), root);
}

Node& Scene::Instantiate(const NodeTemplate& tmpl, Node* parent) {
  if (!parent) parent = root_.get();
  Node* built;
  {
    SuspendScope suspend(suspended_);
    built = &Build(tmpl, *parent);
    Link(tmpl, *built, *built);
  }
  // A component may destroy the tree as it wakes; the dead node stays readable until the frame ends.
  if (built->IsAlive()) built->RefreshActivity();
  return *built;
}

void Scene::Destroy(Node& node) {
  if (!node.IsAlive() || &node == root_.get()) return;
  std::unique_ptr<Node> owned = node.DetachFromParent();
  // Parents first; a node's children are gathered after its hooks, so a child
  // a hook made dies too, and one a hook moved away lives on.
  std::vector<NodeHandle> subtree{NodeHandle(&node)};
  for (std::size_t at = 0; at < subtree.size(); ++at) {
    Node* n = subtree[at].Get();
    if (!n) continue;
    n->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      if (!c->IsAlive()) continue;
      if (c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      c->Kill();
    }
    n->Kill();
    for (const auto& child : n->children_) subtree.emplace_back(child.get());
  }
  Bury(std::move(owned));
}

void Scene::Bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

template <class F>
void Scene::ForEachLive(F&& f) {
  // Components added during the walk wait for the next one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->IsActiveAndEnabled()) f(*c);
  }
}

void Scene::RunStarts() {
  ForEachLive([](Component& c) {
    if (c.started_) return;
    c.started_ = true;
    c.Start();
  });
}

void Scene::RunUpdates() {
  ForEachLive([](Component& c) {
    if (c.started_) c.Update();
  });
}

void Scene::RunLateUpdates() {
  ForEachLive([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
}

void Scene::EndFrame() {
  std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
  graveyard_.clear();
}

void Scene::BroadcastFocus(bool focused) {
  ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::BroadcastPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
