#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace orv {

// Loads every asset of the engine's asset roots the way the game does —
// layouts, controllers, term tables, atlases, fonts, clips, levels, the
// tutorial board and the language list — and returns every error said in the
// log meanwhile, one per problem. A broken asset that many others rely on is
// one problem, not one for each of them.
std::vector<std::string> ValidateContent(engine::Engine& engine);

}  // namespace orv
