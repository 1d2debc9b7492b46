// Any animator controller text is read or refused with a reason, and what is
// read plays: its default state, every trigger, and events that trigger again
// or switch the animator off from inside its own step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/ui/Canvas.h"

namespace {
// Each event names a trigger; an odd argument switches the animator off.
class Relay : public engine::Component, public engine::IAnimEventReceiver {
 public:
  void OnAnimEvent(const std::string& function, int arg) override {
    auto* animator = GetNode().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetTrigger(function);
    if (arg % 2 != 0) animator->SetEnabled(false);
  }
};

// The nodes the curves drive, below the animator's node.
void AddPaths(engine::Scene& scene, engine::Node& root, const engine::AnimController& c) {
  int made = 0;
  for (const auto& [name, clip] : c.states)
    for (const engine::AnimCurve& curve : clip.curves) {
      engine::Node* at = &root;
      std::size_t start = 0;
      while (start < curve.path.size() && made < 16) {
        const std::size_t slash = std::min(curve.path.find('/', start), curve.path.size());
        const std::string part = curve.path.substr(start, slash - start);
        engine::Node* next = at->Find(part);
        if (!next) {
          next = &scene.CreateNode(part, at);
          next->AddComponent<engine::CanvasGroup>();
          ++made;
        }
        at = next;
        start = slash + 1;
      }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::AnimController c;
  std::string error;
  if (!engine::AnimController::Parse(std::string(reinterpret_cast<const char*>(data), size), c, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  c.name = "Fuzz";
  std::vector<std::uint32_t> triggers;
  for (const auto& [id, state] : c.triggers)
    if (triggers.size() < 8) triggers.push_back(id);
  engine::AnimControllers::Add(c);

  engine::Log::SetStderr(false);
  engine::Engine eng;
  engine::VirtualClock clock(eng);
  engine::Scene& scene = eng.GetScene();
  engine::Node& node = scene.CreateNode("Animated");
  node.SetActive(false);
  node.AddComponent<engine::CanvasGroup>();
  node.AddComponent<Relay>();
  AddPaths(scene, node, c);
  auto& animator = node.AddComponent<engine::Animator>();
  animator.controller = engine::AnimControllers::Find("Fuzz");
  node.SetActive(true);
  clock.RunFrames(20);
  for (std::uint32_t id : triggers) {
    animator.SetEnabled(true);
    animator.SetTrigger(id);
    clock.RunFrames(3);
    clock.AdvanceSeconds(0.001);
    node.SetActive(false);
    node.SetActive(true);
    clock.RunFrames(3);
  }
  return 0;
}
