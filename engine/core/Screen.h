#pragma once

#include "engine/core/Math.h"

namespace engine {

// What the game may ask of the screen; the backend applies it.
struct ScreenState {
  Vec2i size{720, 1280};
  bool keepAwake = false;
};

}  // namespace engine
