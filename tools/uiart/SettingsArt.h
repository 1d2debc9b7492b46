#pragma once

#include <vector>

#include "tools/uiart/Art.h"

namespace orv::uiart {

// The settings', the consent dialog's and the tutorial's pieces: switches and row icons.
void AddSettingsArt(std::vector<Piece>& pieces);

}  // namespace orv::uiart
