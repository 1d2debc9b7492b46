#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tasks.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

using engine::Node;
using engine::NodeHandle;
using engine::NodeTemplate;

// One pool: inactive copies of a template waiting under a holder node,
// reused oldest first. Every copy carries the template's name.
class MonoPoolItem {
 public:
  MonoPoolItem& Init(const NodeTemplate* tmpl, Node& parent);
  void InitPools();
  // A lent copy is active; a new one is made at the origin.
  Node& Spawn(Node* parent);
  // Back to the pool after `delay` seconds (now when 0). A copy that is
  // already free, or already on its way back, is refused with an error line:
  // taking it twice would give one copy two owners.
  void DeSpawn(Node& obj, float delay);
  std::size_t FreeCount() const { return objList.size(); }

  int initCount = 1;
  std::string name;

 private:
  void TakeBack(Node& obj);
  bool IsFree(const Node& obj) const;
  bool IsReturning(const Node& obj) const;

  const NodeTemplate* template_ = nullptr;
  NodeTemplate asleep_;  // the template, inactive and at the origin: copies wake where they are put
  engine::Scene* scene_ = nullptr;  // the holder's, which outlives its pools
  NodeHandle parent_;
  std::deque<NodeHandle> objList;
  std::vector<NodeHandle> returning_;
};

// Pools keyed by template name, built and pre-warmed when it is created.
class MonoPoolMgr : public MonoSingleton<MonoPoolMgr> {
 public:
  MonoPoolMgr() = default;
  explicit MonoPoolMgr(std::vector<const NodeTemplate*> pooled) : templates(std::move(pooled)) {}

  // Null when there is no pool of that name (said once a name).
  Node* Spawn(const std::string& name, Node* parent = nullptr);
  // Back to its pool at once; a node of no pool is destroyed after `delay` instead.
  void DeSpawn(Node& obj, float delay);
  MonoPoolItem* Pool(const std::string& name);

  std::vector<const NodeTemplate*> templates;

 protected:
  void Awake() override;

 private:
  engine::Task PreWarm();
  std::map<std::string, std::unique_ptr<MonoPoolItem>> items;
  std::set<std::string> missing;
};

// Returns its node to the pool `delay` seconds after each activation.
class MonoDeSpawn : public engine::Component {
 public:
  float delay = 3;

 protected:
  void OnEnable() override;
  void OnDisable() override { ++generation_; }

 private:
  unsigned generation_ = 0;
};

// Switches its node off `delay` seconds after each activation (when deFromEnable).
class MonoActive : public engine::Component {
 public:
  float delay = 0.3f;
  bool deFromEnable = true;
  void DeActive(float after);
  void DeActiveNow() { GetNode().SetActive(false); }

 protected:
  void OnEnable() override;
};

// Destroys its node `time` seconds after it starts (when isAuto).
class MonoDestroy : public engine::Component {
 public:
  float time = 1;
  bool isAuto = true;
  void Destroy(float delay);

 protected:
  void Start() override;
};

// Turns its node about the screen normal, `speed` degrees a second of game time.
// With `seconds` above 0 it turns that long each time it is enabled, slowing
// to a stop over its last second: a light behind a reward catches the eye, then rests.
class MonoRotate : public engine::Component {
 public:
  float speed = -200;
  float seconds = 0;  // 0: as long as it is active

 protected:
  void OnEnable() override { turned_ = 0; }
  void Update() override;

 private:
  float turned_ = 0;
};

}  // namespace orv
