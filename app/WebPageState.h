#pragma once

#include "engine/core/Scene.h"

namespace orv {

// What the page around the game shows of it: the page's language is the
// game's, and its own notices speak it; a player whose browser keeps no
// saves hears so once a visit; a wide window's sides show the chosen theme.
void AddPageState(engine::Scene& scene);

}  // namespace orv
