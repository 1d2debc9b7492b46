#include "framework/pool/MonoPool.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "framework/app/GameApp.h"

namespace orv {

// --- MonoPoolItem ------------------------------------------------------------

MonoPoolItem& MonoPoolItem::Init(const NodeTemplate* tmpl, Node& parent) {
  template_ = tmpl;
  parent_ = NodeHandle(parent);
  name = tmpl ? tmpl->name : std::string();
  objList.clear();
  return *this;
}

void MonoPoolItem::InitPools() {
  Node* holder = parent_.Get();
  if (!template_ || !holder) return;
  for (int i = 0; i < initCount; ++i) {
    Node& copy = engine::Engine::Get().GetScene().Instantiate(*template_, holder);
    copy.SetActive(false);
    copy.SetName(name);
    objList.emplace_back(copy);
  }
}

Node& MonoPoolItem::Spawn(Node* parent) {
  while (!objList.empty()) {
    Node* copy = objList.front().Get();
    objList.pop_front();
    if (!copy) continue;  // destroyed while it waited: skip it
    copy->SetActive(true);
    copy->SetParent(parent, true);
    return *copy;
  }
  Node& copy = engine::Engine::Get().GetScene().Instantiate(*template_);
  copy.SetPosition({0, 0, 0});
  copy.SetRotation(0);
  copy.SetName(name);
  copy.SetParent(parent, true);
  return copy;
}

void MonoPoolItem::DeSpawn(Node& obj, float) {
  objList.emplace_back(obj);
  obj.SetParent(parent_.Get(), true);
  obj.SetActive(false);
}

// --- MonoPoolMgr -------------------------------------------------------------

void MonoPoolMgr::Awake() {
  MonoSingleton<MonoPoolMgr>::Awake();
  for (const NodeTemplate* t : templates) {
    if (!t || items.count(t->name)) continue;  // the first of a name wins
    Node& holder = engine::Engine::Get().GetScene().CreateNode(t->name, &GetNode());
    auto item = std::make_unique<MonoPoolItem>();
    item->Init(t, holder);
    items[t->name] = std::move(item);
  }
  engine::Engine::Get().StartTask(PreWarm(), Id());
}

engine::Task MonoPoolMgr::PreWarm() {
  for (auto& [name, item] : items) item->InitPools();
  co_await engine::WaitFrames{1};
}

MonoPoolItem* MonoPoolMgr::Pool(const std::string& name) {
  const auto it = items.find(name);
  return it == items.end() ? nullptr : it->second.get();
}

Node* MonoPoolMgr::Spawn(const std::string& name, Node* parent) {
  MonoPoolItem* pool = Pool(name);
  if (!pool) {
    engine::Log::Error("MonoPoolMgr: no pool named '" + name + "'");
    return nullptr;
  }
  return &pool->Spawn(parent);
}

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
  Node& n = GetNode();
  n.SetLocalRotation(n.LocalRotation() + speed * engine::Engine::Get().Time().DeltaTime());
}

}  // namespace orv
