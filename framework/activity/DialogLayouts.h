#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/layout/Layout.h"

namespace orv {

// Every layout whose root is a dialog must be able to close: an animator with
// a controller whose "AnimExit" trigger leads to a state that ends in
// OnAnimExit(1). Otherwise the dialog never hides and its listener never runs.
// Each layout is built asleep (under an inactive node) to look, then destroyed.
std::vector<engine::LayoutError> DialogLayoutProblems(const engine::LayoutLibrary& layouts, engine::Scene& scene);

}  // namespace orv
