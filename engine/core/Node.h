#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Node;
using NodeHandle = Handle<Node>;

// Data from which fresh trees are instantiated (layouts load into this).
struct NodeTemplate {
  std::string name;
  bool active = true;
  Vec3 position;
  Vec3 scale = Vec3::One();
  float rotation = 0;  // degrees about the screen normal
  bool onCanvas = false;  // laid out by a rect: it belongs under a canvas, not in the world
  // Each adds one configured component to the new node.
  std::vector<std::function<void(Node&)>> components;
  // Run once the whole tree exists, before anything wakes: references
  // between nodes (self, the instantiated root).
  std::vector<std::function<void(Node&, Node&)>> links;
  std::vector<NodeTemplate> children;
};

// An element of the scene tree. Owns its children and its components.
class Node final : public Object {
 public:
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }

  // --- Hierarchy ---------------------------------------------------------
  // Null for the scene root only.
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const;
  int SiblingIndex() const;
  // Clamped into [0, siblings - 1].
  void SetSiblingIndex(int index);
  // Null parent means the scene root. Refuses to make a node its own ancestor
  // or the child of a destroyed one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  bool IsDescendantOf(const Node& ancestor) const;
  // Whether a depth-first walk from the root meets this node before `other`.
  bool PrecedesInTree(const Node& other) const;
  // Path of child names separated by '/', relative to this node.
  Node* Find(std::string_view path) const;

  // --- Activity ----------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- Transform (2D with depth; rotation is about the screen normal) ----
  Vec3 LocalPosition() const { return localPosition_; }
  // Setting the value a node already has is no move: layouts re-place
  // every node each pass, and caches below must survive that.
  void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Touch();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Touch();
  }
  // Changes whenever this node's world transform may have changed (it or an
  // ancestor moved, or it changed parent); cheap to poll.
  std::uint64_t TransformStamp() const;

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Affine2D WorldAffine() const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Where the node lies in the world, kept until its transform stamp moves on.
  struct WorldPose {
    Vec3 position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    Affine2D affine;
    std::uint64_t stamp = 0;
  };
  const WorldPose& Pose() const;
  // The same, for a walk down the tree that already holds the parent's pose:
  // nothing climbs back to the root.
  const WorldPose& PoseUnder(const WorldPose& parentPose) const;

  // --- Components --------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    const Found& f = Lookup<T>();
    if (!f.owner || f.owner->IsAlive()) return static_cast<T*>(f.cast);
    // The node is being destroyed, one component after another.
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Calls f(T&) for each live component of kind T, in order.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    const Found& found = Lookup<T>();
    if (!found.owner) return;
    if (!found.several && found.owner->IsAlive()) {
      f(*static_cast<T*>(found.cast));
      return;
    }
    for (T* t : GetComponents<T>()) f(*t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  std::size_t ComponentCount() const { return components_.size(); }

private:
  friend class Scene;
  friend class Component;
  Node(Scene& scene, std::string name);

  const WorldPose& Compose(const WorldPose* parentPose) const;
  void SetWorld(const WorldPose& world);

  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Node> DetachFromParent();
  void RefreshActivity();
  void RefreshComponents();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  void Touch();

  // Component lookups by kind, remembered until a component is added (they
  // only ever leave with the node). The walks of every frame ask the same
  // few questions of every node.
  template <class T>
  static const void* KindKey() {
    static const char key = 0;
    return &key;
  }
  struct Found {
    const void* kind = nullptr;
    Component* owner = nullptr;
    void* cast = nullptr;
    bool several = false;
  };
  template <class T>
  const Found& Lookup() const {
    const void* kind = KindKey<T>();
    for (const Found& f : found_)
      if (f.kind == kind) return f;
    Found f{kind, nullptr, nullptr, false};
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          if (f.owner) {
            f.several = true;
            break;
          }
          f.owner = c.get();
          f.cast = t;
        }
    found_.push_back(f);
    return found_.back();
  }

  Scene* scene_;
  std::uint64_t version_ = 0;
  std::string name_;
  Node* parent_ = nullptr;  // owner; null only for the root
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Vec3 localPosition_;
  Vec3 localScale_ = Vec3::One();
  float localRotation_ = 0;
  mutable WorldPose pose_;
  mutable bool poseValid_ = false;
  mutable std::vector<Found> found_;
};

template <class T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}

}  // namespace engine
