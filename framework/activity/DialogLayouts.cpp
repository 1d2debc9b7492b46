/*
 * Checks dialog layouts by building each one under an inactive bench node, testing its animator's
 * controller and destroying the copy again. Problems are collected rather than thrown, so one bad
 * layout does not hide the next. Each failing layout gets a single entry, for the first condition
 * it breaks, so mending it can bring up a later one.
 */
#include "framework/activity/DialogLayouts.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "framework/activity/Activity.h"

namespace orv {

namespace {
// Empty when the controller closes a dialog, else why not.
std::string ExitProblem(const engine::AnimController* controller) {
  if (!controller) return "a dialog needs an animator with a controller";
  // Two lookups in a row: the trigger's hash gives a state name, and that name gives the clip.
  const auto trigger = controller->triggers.find(engine::Animator::StringToHash("AnimExit"));
  if (trigger == controller->triggers.end()) return "controller '" + controller->name + "' has no \"AnimExit\" trigger";
  const auto state = controller->states.find(trigger->second);
  if (state == controller->states.end())
    return "controller '" + controller->name + "': \"AnimExit\" leads to no state";
  const engine::AnimClip& clip = state->second;
  const bool ends = std::any_of(clip.events.begin(), clip.events.end(), [&](const engine::AnimEvent& e) {
    // The event must sit within a thousandth of the clip's end: in a 0.5 long clip, 0.4996 passes
    // and 0.49 does not.
    return e.function == "OnAnimExit" && e.arg == 1 && std::abs(e.time - clip.length) < 1e-3f;
  });
  if (!ends) return "controller '" + controller->name + "': state '" + trigger->second + "' does not end in OnAnimExit(1)";
  return {};
}
}  // namespace

std::vector<engine::LayoutError> DialogLayoutProblems(const engine::LayoutLibrary& layouts, engine::Scene& scene) {
  std::vector<engine::LayoutError> out;
  engine::Node& bench = scene.CreateNode("DialogLayoutCheck");
  bench.SetActive(false);
  for (const std::string& name : layouts.Names()) {
    const engine::NodeTemplate* t = layouts.Find(name);
    if (!t) continue;
    engine::Node& root = scene.Instantiate(*t, &bench);
    if (root.GetComponent<UIDialog>()) {
      const auto* animator = root.GetComponent<engine::Animator>();
      // A missing animator and an animator without a controller both arrive as null and share one
      // message.
      const std::string problem = ExitProblem(animator ? animator->controller : nullptr);
      if (!problem.empty()) out.push_back({name + ".json", name, problem});
    }
    scene.Destroy(root);
  }
  scene.Destroy(bench);
  return out;
}

}  // namespace orv
