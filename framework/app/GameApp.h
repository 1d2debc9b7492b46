#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace orv {

using Action = std::function<void()>;

// Runs deferred calls: each action once, after its delay in game time, from
// the frame loop (never inside the call that scheduled it).
class GameAppBase : public engine::Component {
 public:
  void PostDelayed(float delay, Action run);
  void Post(Action run, float delay) { PostDelayed(delay, std::move(run)); }
};

// The application singleton: keeps the screen awake, sizes the tween pools,
// logs focus changes.
class GameApp final : public GameAppBase {
 public:
  static GameApp* Ins() { return ins_.Get(); }
  // Detaches the node from its parent at once, then destroys it.
  static void Destroy(engine::Node& node);
  static void Destroy(engine::Component& component) { Destroy(component.GetNode()); }

  static constexpr int kTweenCapacity = 1000;
  static constexpr int kSequenceCapacity = 500;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static inline engine::Handle<GameApp> ins_;
};

}  // namespace orv
