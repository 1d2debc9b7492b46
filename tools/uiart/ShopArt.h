#pragma once

#include <vector>

#include "tools/uiart/Art.h"

namespace orv::uiart {

// The reward screens' pieces: the gift chests, a selection glow, the coin bag.
void AddShopArt(std::vector<Piece>& pieces);

}  // namespace orv::uiart
