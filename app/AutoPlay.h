#pragma once

#include <cstdio>

#include "engine/runtime/Engine.h"

namespace orv {

// The play bot at the controls of the real game: from the home screen it
// plays levels `from` to `to` (as the game counts, from 0), tapping free
// tiles where a finger would and pressing buttons by their node path, and
// writes one JSON line per level to `out` and a progress line to `progress`.
// The run ends once the last level is over.
void AddAutoPlayer(engine::Engine& engine, int from, int to, std::FILE* out = stdout, std::FILE* progress = stderr);

}  // namespace orv
