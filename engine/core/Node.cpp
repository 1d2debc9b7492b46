/*
 * Implements the node tree: ownership, activity with its component hooks, and 2D transforms with
 * depth. Parents own their children, and a change of activity or parent runs down the subtree
 * through RefreshActivity, which has each node send the hooks its components are due. World poses
 * are composed from the parent's on demand and cached, with stamps from one shared counter telling
 * when a cache is stale. Hooks may change the tree at any point, so the walks hold handles and
 * check them again after a hook has run.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tasks.h"

namespace engine {

// --- Component -------------------------------------------------------------

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component not yet attached only stores the flag; Attach sends the hooks that follow from it.
  if (node_) node_->RefreshComponents();
}

bool Component::IsActiveAndEnabled() const {
  return IsAlive() && enabled_ && node_ && node_->ActiveInHierarchy();
}

void Component::Invoke(double seconds, std::function<void()> action) {
  StartTask(AfterSeconds(seconds, std::move(action)));
}

void Component::StartTask(Task task) {
  // The component's id goes along as the owner, which ties the task to its life.
  Services().Get<TaskRunner>().Start(std::move(task), Id(), Services().Get<FrameTime>());
}

const ServiceRegistry& Component::Services() const { return GetNode().GetScene().Services(); }

// --- Node ------------------------------------------------------------------

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

namespace {
// One counter serves all nodes, so versions from different nodes can be compared. It has no lock.
std::uint64_t& TransformClock() {
  static std::uint64_t clock = 0;
  return clock;
}
}  // namespace

void Node::Touch() { version_ = ++TransformClock(); }

std::uint64_t Node::TransformStamp() const {
  // Every change takes a fresh, larger number, so the largest along the
  // chain moves whenever anything above (or here) changed.
  std::uint64_t stamp = 0;
  // With a parent at 5 and this node at 9 the stamp is 9; moving the parent gives it 10, and the
  // stamp follows.
  for (const Node* n = this; n; n = n->parent_) stamp = std::max(stamp, n->version_);
  return stamp;
}

Node* Node::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int last = static_cast<int>(sib.size()) - 1;
  // The index is the place after the move, so removing first needs no correction: in A B C D,
  // moving B to 2 gives A C D, then A C B D.
  index = std::clamp(index, 0, last);
  const int current = SiblingIndex();
  if (index == current) return;
  auto self = std::move(sib[current]);
  sib.erase(sib.begin() + current);
  sib.insert(sib.begin() + index, std::move(self));
}

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Order of a walk that visits parents before children and siblings by index. Nodes of two separate
// trees have no order: both ways give false.
bool Node::PrecedesInTree(const Node& other) const {
  if (this == &other) return false;
  std::vector<const Node*> mine, theirs;
  for (const Node* n = this; n; n = n->parent_) mine.push_back(n);
  for (const Node* n = &other; n; n = n->parent_) theirs.push_back(n);
  // Step down both chains from the root to where they part.
  auto a = mine.rbegin(), b = theirs.rbegin();
  while (a != mine.rend() && b != theirs.rend() && *a == *b) ++a, ++b;
  if (a == mine.rend()) return true;     // this is an ancestor of other
  if (b == theirs.rend()) return false;  // other is an ancestor of this
  return (*a)->SiblingIndex() < (*b)->SiblingIndex();
}

// Needs a parent. The caller receives ownership, and dropping the result would destroy the node.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (!parent) parent = &scene_->Root();
  if (!parent_ || !IsAlive()) return;  // the root, or a destroyed node
  // Joining its own subtree would make a cycle that owns itself, and the walks up the parents
  // would never end.
  if (parent == this || parent->IsDescendantOf(*this)) {
    Log::Error("SetParent refused: '" + name_ + "' cannot be its own ancestor");
    return;
  }
  if (parent == parent_) return;
  if (!parent->IsAlive()) {
    Log::Error("SetParent refused: '" + name_ + "' cannot join a destroyed node");
    return;
  }
  // A copy, because Pose returns the cache that the move will overwrite. It has to be taken while
  // the old parent is still in place.
  const WorldPose world = Pose();
  auto self = DetachFromParent();
  parent->children_.push_back(std::move(self));
  parent_ = parent;
  // The new chain can have the same largest stamp as the old one: a node at 9 gives 9 under a
  // parent at 5 or at 7. A fresh version keeps the old pose from being reused.
  Touch();
  if (worldPositionStays) SetWorld(world);
  // Last, so that hooks see the node in its final place.
  RefreshActivity();
}

// An empty path gives this node, and empty parts are skipped, so "a//b" equals "a/b". Each step
// takes the first living child of that name and never goes back: if only a second "a" holds "b",
// "a/b" is null. Inactive nodes are found too.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : at->children_)
      if (child->IsAlive() && child->name_ == name) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<Node*>(at);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

// Recomputes active-in-hierarchy below this node and sends the hooks. Walks a
// snapshot of handles, so hooks may change the tree without breaking the walk.
void Node::RefreshActivity() {
  std::vector<NodeHandle> subtree{NodeHandle(this)};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    Node* n = subtree[i].Get();
    if (!n) continue;
    for (const auto& child : n->children_) subtree.emplace_back(child.get());
  }
  // The list has parents ahead of their children, so the parent's flag is already up to date when
  // a child reads it. The root has no parent and keeps its own.
  for (const NodeHandle& h : subtree) {
    Node* n = h.Get();
    if (!n || !n->parent_) continue;
    n->activeInHierarchy_ = n->activeSelf_ && n->parent_->activeInHierarchy_;
    n->RefreshComponents();
  }
}

void Node::RefreshComponents() {
  // Nothing is marked as sent while suspended, so a later refresh delivers what is still due.
  if (scene_->LifecycleSuspended()) return;
  // Index walk: hooks may add components, which then refresh themselves.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Handle<Component> h(components_[i].get());
    Component* c = h.Get();
    if (!c) continue;
    if (activeInHierarchy_ && !c->awoken_) {
      // Each flag is set before its hook, because the hook may cause another refresh of this node,
      // which would otherwise send it twice.
      c->awoken_ = true;
      c->Awake();
      // Awake may have destroyed the component.
      if (!h) continue;
    }
    // Read after Awake, so a component that disables itself there gets no OnEnable. enableSent_
    // keeps OnEnable and OnDisable strictly alternating.
    const bool live = c->IsActiveAndEnabled();
    if (live && !c->enableSent_) {
      c->enableSent_ = true;
      c->OnEnable();
    } else if (!live && c->enableSent_) {
      c->enableSent_ = false;
      c->OnDisable();
    }
  }
}

void Node::Attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  found_.clear();
  // A destroyed node's component is born dead: freed with the node, never walked.
  if (!IsAlive()) {
    added.Kill();
    return;
  }
  // The scene knows the component before its first hook can run.
  scene_->Register(added);
  RefreshComponents();
}

// --- Transform ---------------------------------------------------------------

namespace {
// Dividing by a zero scale gives 0 instead of infinity or NaN, which would spread to every pose
// below.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
  auto div = [](float x, float y) { return y == 0 ? 0.f : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

// Climbs to the root, refreshing stale caches on the way. The reference is to this node's cache
// and changes when the pose is next recomposed.
const Node::WorldPose& Node::Pose() const { return Compose(parent_ ? &parent_->Pose() : nullptr); }

// Saves the climb when the caller already has the parent's pose. It must be that of the real
// parent, since the result lands in the same cache that Pose uses.
const Node::WorldPose& Node::PoseUnder(const WorldPose& parentPose) const { return Compose(&parentPose); }

const Node::WorldPose& Node::Compose(const WorldPose* p) const {
  // Stamps only grow, so an unchanged maximum means nothing above moved.
  const std::uint64_t stamp = p ? std::max(p->stamp, version_) : version_;
  if (poseValid_ && pose_.stamp == stamp) return pose_;
  WorldPose& w = pose_;
  if (p) {
    // Scale, then rotate, then move: under a parent at (10, 0), turned 90 degrees with scale 2,
    // local (3, 0) becomes (6, 0), then (0, 6), then world (10, 6). Depth is scaled but not
    // rotated.
    const Vec3 s = Scaled(p->scale, localPosition_);
    const Vec2 r = RotateDegrees({s.x, s.y}, p->rotation);
    w.position = {p->position.x + r.x, p->position.y + r.y, p->position.z + s.z};
    w.rotation = p->rotation + localRotation_;
    w.scale = Scaled(p->scale, localScale_);
  } else {
    w.position = localPosition_;
    w.rotation = localRotation_;
    w.scale = localScale_;
  }
  const float rad = w.rotation * 0.017453292f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // The same steps as a matrix, so Apply gives the x and y that TransformPoint gives.
  w.affine = {cs * w.scale.x, sn * w.scale.x, -sn * w.scale.y, cs * w.scale.y, w.position.x, w.position.y};
  w.stamp = stamp;
  poseValid_ = true;
  return w;
}

void Node::SetWorld(const WorldPose& world) {
  SetPosition(world.position);
  SetRotation(world.rotation);
  const Vec3 parentScale = parent_ ? parent_->Pose().scale : Vec3::One();
  // World scale 3 under a parent of scale 2 needs a local scale of 1.5.
  SetLocalScale(SafeDivide(world.scale, parentScale));
}

Vec3 Node::Position() const { return Pose().position; }

void Node::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Node::Rotation() const { return Pose().rotation; }

void Node::SetRotation(float worldDegrees) {
  // Angles simply add up down the tree and are not wrapped to a full turn.
  SetLocalRotation(parent_ ? worldDegrees - parent_->Pose().rotation : worldDegrees);
}

Vec3 Node::LossyScale() const { return Pose().scale; }

Vec3 Node::TransformPoint(Vec3 local) const {
  const WorldPose& w = Pose();
  const Vec3 s = Scaled(w.scale, local);
  const Vec2 r = RotateDegrees({s.x, s.y}, w.rotation);
  return {w.position.x + r.x, w.position.y + r.y, w.position.z + s.z};
}

Affine2D Node::WorldAffine() const { return Pose().affine; }

// Undoes TransformPoint in reverse order: from (10, 6), with the pose (10, 0), 90 degrees and
// scale 2, it gets (0, 6), then (6, 0), then (3, 0). An axis with scale 0 cannot be recovered and
// gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  const WorldPose& w = Pose();
  const Vec3 d = world - w.position;
  const Vec2 r = RotateDegrees({d.x, d.y}, -w.rotation);
  return SafeDivide({r.x, r.y, d.z}, w.scale);
}

}  // namespace engine
