#pragma once

#include <cstdint>

#include "game/board/BoardModel.h"
#include "game/core/LevelData.h"

namespace orv {

// The board a level deals from `seed`, as the game lays it out, with a tray of `capacity`.
BoardModel DealModel(GTileLevel lvl, std::uint64_t seed, int capacity = 8);

}  // namespace orv
