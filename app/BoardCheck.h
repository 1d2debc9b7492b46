#pragma once

#include <string>
#include <vector>

#include "engine/platform/headless/VirtualClock.h"
#include "game/board/GTileGame.h"

namespace orv {

// Where the board model and the scene disagree about the tiles on the board:
// free in the model must mean no cover counted, tap target on and full colour.
std::vector<std::string> CoverageProblems(const GTileGame& game);

// Deals levels from..to (inclusive) one after another on virtual time, each
// settled, and prints every disagreement; the number of levels with any.
int CheckBoards(engine::Engine& engine, GTileGame& game, int from, int to);

}  // namespace orv
