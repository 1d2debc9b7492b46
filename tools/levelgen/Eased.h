#pragma once

#include <algorithm>
#include <array>

// Levels the measured curve (orv_levelstat, 12 deals each) found far harder
// than their place: the bot with props won under a quarter of the deals, or
// the solver none. Each is laid one layer shallower, with a shorter tower.
inline constexpr std::array kEasedLevels = {
    -1,  // none below zero: the list is never empty
};

inline bool Eased(int level) { return std::binary_search(kEasedLevels.begin(), kEasedLevels.end(), level); }
