#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

// What a curve drives on its node.
enum class AnimProperty { Alpha, Scale, PositionX, PositionY, Rotation };

struct AnimKey {
  float time = 0, value = 0;
};

// Keys of one property of one node (a path below the animator's node, "" itself),
// eased smoothly between keys.
struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::Alpha;
  std::vector<AnimKey> keys;
  float Evaluate(float t) const;
};

// At `time`, a component method named `function` is called with `arg`.
struct AnimEvent {
  float time = 0;
  std::string function;
  int arg = 0;
};

struct AnimClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;
};

// States with clips; triggers (by id) move from any state to a target state.
struct AnimController {
  std::string name;
  std::map<std::string, AnimClip> states;
  std::string defaultState;
  std::map<std::uint32_t, std::string> triggers;  // trigger id -> state

  // False (with the reason) when the JSON does not describe a controller.
  static bool Parse(const std::string& json, AnimController& out, std::string& error);
};

// Named controllers, loaded from a folder of JSON files.
class AnimControllers {
 public:
  static void LoadFolder(const std::filesystem::path& folder, std::vector<std::string>* errors = nullptr);
  static void Add(AnimController controller);
  static const AnimController* Find(const std::string& name);
};

// Receives the animation events of an animator on its node.
class IAnimEventReceiver {
 public:
  virtual ~IAnimEventReceiver() = default;
  virtual void OnAnimEvent(const std::string& function, int arg) = 0;
};

// Plays a controller's default state each time its node is enabled, and the
// state a trigger names when it is set. Runs in game time.
class Animator : public Component {
 public:
  const AnimController* controller = nullptr;

  // A stable id for a trigger name.
  static std::uint32_t StringToHash(const std::string& name);
  void SetTrigger(std::uint32_t id);
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return time_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Play(const std::string& state);
  void Apply(const AnimClip& clip, float t);
  void Fire(const AnimClip& clip, float from, float to, bool includeFrom);
  static constexpr int kMaxNestedPlays = 8;
  std::string state_;
  float time_ = 0;
  int nestedPlays_ = 0;  // plays started from events of a play
};

}  // namespace engine
