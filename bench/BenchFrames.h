#pragma once

#include "engine/core/Time.h"

// One frame at the game's 60 a second, in seconds and as the engine counts it.
inline constexpr double kFrameSeconds = 1.0 / 60;
inline constexpr engine::Micros kFrame = 16'667;
