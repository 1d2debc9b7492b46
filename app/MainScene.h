#pragma once

#include "engine/core/Engine.h"

namespace orv {

// Creates every object of the first scene; they start with the first frame.
void BuildMainScene(engine::Engine& engine);

}  // namespace orv
