/*
 * Lends out copies of node templates and takes them back, so a copy can be switched on again
 * instead of built anew. The manager makes one holder node and one pool per template name, and a
 * returned node finds its pool through its own name. A copy is lent out, waiting in objList, or
 * listed in returning_ while its delay runs; the first state is not recorded anywhere. The small
 * behaviours at the end act on their own node by timer or by frame, and MonoDeSpawn gives its node
 * back through the manager.
 */
#include "framework/pool/MonoPool.h"

#include <algorithm>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/app/GameApp.h"

namespace orv {

// --- MonoPoolItem ------------------------------------------------------------

MonoPoolItem& MonoPoolItem::Init(const NodeTemplate* tmpl, Node& parent) {
  template_ = tmpl;
  scene_ = &parent.GetScene();
  // Taken by value, so the changes below leave the shared template as it is.
  asleep_ = tmpl ? *tmpl : NodeTemplate{};
  asleep_.active = false;
  asleep_.position = {0, 0, 0};
  asleep_.rotation = 0;
  parent_ = NodeHandle(parent);
  name = tmpl ? tmpl->name : std::string();
  objList.clear();
  returning_.clear();
  return *this;
}

void MonoPoolItem::InitPools() {
  Node* holder = parent_.Get();
  if (!template_ || !holder) return;
  for (int i = 0; i < initCount; ++i) {
    Node& copy = holder->GetScene().Instantiate(asleep_, holder);
    // The template's position is a world position; the copy wakes there (if
    // the template is active) and goes to sleep.
    copy.SetPosition(template_->position);
    copy.SetLocalRotation(template_->rotation);
    copy.SetName(name);
    copy.SetActive(template_->active);
    copy.SetActive(false);
    objList.emplace_back(copy);
  }
}

// A reused copy keeps the state it came back with. Nothing here resets its rotation or its
// components, so the caller sets what it relies on.
Node& MonoPoolItem::Spawn(Node* parent) {
  while (!objList.empty()) {
    Node* copy = objList.front().Get();
    objList.pop_front();
    if (!copy) continue;  // destroyed while it waited: skip it
    copy->SetActive(true);
    copy->SetParent(parent, true);
    return *copy;
  }
  // Nothing is free, so the pool grows: with one warmed copy, two spawns in a row reuse it and
  // make a second, and once both are back two are free.
  Node& copy = scene_->Instantiate(asleep_);
  copy.SetName(name);
  copy.SetActive(true);  // wakes at the origin, whatever the template's own flag
  copy.SetParent(parent, true);
  return copy;
}

bool MonoPoolItem::IsFree(const Node& obj) const {
  return std::any_of(objList.begin(), objList.end(), [&](const NodeHandle& h) { return h.Get() == &obj; });
}

bool MonoPoolItem::IsReturning(const Node& obj) const {
  return std::any_of(returning_.begin(), returning_.end(), [&](const NodeHandle& h) { return h.Get() == &obj; });
}

void MonoPoolItem::DeSpawn(Node& obj, float delay) {
  if (IsFree(obj) || IsReturning(obj)) {
    engine::Log::Error("MonoPoolItem: a copy of '" + name + "' given back twice");
    return;
  }
  // Without a holder no node can own the timer, so the copy is taken back at once.
  Node* holder = parent_.Get();
  if (delay <= 0 || !holder) {
    TakeBack(obj);
    return;
  }
  // Listed before the timer starts, so a second return during the delay is refused. The copy stays
  // active until then.
  returning_.emplace_back(obj);
  // Owned by the holder: it dies with the pools, and the call with it.
  const engine::ServiceRegistry& services = holder->GetScene().Services();
  services.Get<engine::TaskRunner>().Start(engine::AfterSeconds(delay,
                                                                [this, h = NodeHandle(obj)] {
                                                                  // Removed even when the node has died meanwhile, so
                                                                  // no dead entry stays behind.
                                                                  std::erase(returning_, h);
                                                                  if (Node* n = h.Get()) TakeBack(*n);
                                                                }),
                                           holder->Id(), services.Get<engine::FrameTime>());
}

void MonoPoolItem::TakeBack(Node& obj) {
  // Queued before it is moved and switched off, so a return raised from within those calls finds
  // it free and is refused.
  objList.emplace_back(obj);
  obj.SetParent(parent_.Get(), true);
  obj.SetActive(false);
}

// --- MonoPoolMgr -------------------------------------------------------------

void MonoPoolMgr::Awake() {
  MonoSingleton<MonoPoolMgr>::Awake();
  for (const NodeTemplate* t : templates) {
    if (!t || items.count(t->name)) continue;  // the first of a name wins
    Node& holder = GetNode().GetScene().CreateNode(t->name, &GetNode());
    auto item = std::make_unique<MonoPoolItem>();
    item->Init(t, holder);
    items[t->name] = std::move(item);
  }
  StartTask(PreWarm());
}

// Fills every pool before its one wait, so the work is not spread over frames. A Spawn that comes
// earlier still succeeds by making its own copy.
engine::Task MonoPoolMgr::PreWarm() {
  for (auto& [name, item] : items) item->InitPools();
  co_await engine::WaitFrames{1};
}

MonoPoolItem* MonoPoolMgr::Pool(const std::string& name) {
  // Indexing the map instead would add an empty entry for an unknown name.
  const auto it = items.find(name);
  return it == items.end() ? nullptr : it->second.get();
}

Node* MonoPoolMgr::Spawn(const std::string& name, Node* parent) {
  MonoPoolItem* pool = Pool(name);
  if (!pool) {
    if (missing.insert(name).second) engine::Log::Error("MonoPoolMgr: no pool named '" + name + "'");
    return nullptr;
  }
  return &pool->Spawn(parent);
}

// The delay holds in both branches. The name decides: a lent copy that was renamed to something no
// pool has is destroyed, not reused.
void MonoPoolMgr::DeSpawn(Node& obj, float delay) {
  if (MonoPoolItem* pool = Pool(obj.Name())) {
    pool->DeSpawn(obj, delay);
    return;
  }
  NodeHandle h(obj);
  Invoke(delay, [h] {
    if (Node* n = h.Get()) GameApp::Destroy(*n);
  });
}

// --- Small behaviours ------------------------------------------------------------

void MonoDeSpawn::OnEnable() {
  // Spawned, returned early and spawned again, the count goes 1, 2, 3: the first timer holds 1 and
  // does nothing, the second holds 3 and returns the node.
  const unsigned generation = ++generation_;
  // Only the latest activation counts: a copy given back early and spawned
  // again must not be taken back by the earlier timer.
  Invoke(delay, [this, generation] {
    if (generation_ != generation) return;
    if (MonoPoolMgr* pools = MonoPoolMgr::Ins()) pools->DeSpawn(GetNode(), 0);
  });
}

void MonoActive::OnEnable() {
  if (deFromEnable) DeActive(delay);
}

void MonoActive::DeActive(float after) {
  Invoke(after, [this] { DeActiveNow(); });
}

void MonoDestroy::Start() {
  if (isAuto) Destroy(time);
}

void MonoDestroy::Destroy(float delay) {
  Invoke(delay, [this] { GameApp::Destroy(GetNode()); });
}

void MonoRotate::Update() {
  const float dt = Services().Get<engine::FrameTime>().DeltaTime();
  float rate = speed;
  if (seconds > 0) {
    if (turned_ >= seconds) return;
    turned_ += dt;
    // With seconds at 3 and speed at -200, the rate is full until 2 s have passed, -50 at 2.75 s,
    // and 0 on the step that reaches the end.
    rate *= std::clamp(seconds - turned_, 0.f, 1.f);
  }
  Node& n = GetNode();
  n.SetLocalRotation(n.LocalRotation() + rate * dt);
  Services().Get<engine::FrameSchedule>().Now();
}

}  // namespace orv
