#pragma once

#include <algorithm>
#include <array>

// Levels the measured curve (orv_levelstat, 12 deals each) found far harder
// than their place: the bot with props won under a quarter of the deals, or
// the solver none. Each is laid one layer shallower, with a shorter tower,
// once for every time it is listed. An eased level may repeat another's
// layout: the rest stay as they were.
inline constexpr std::array kEasedLevels = {
     295,  317,  338,  342,  386,  426,  440,  444,  467,  493,  498,  593,  601,  622,  629,  636,
     657,  663,  696,  723,  725,  736,  755,  765,  789,  965, 1067, 1084, 1088, 1098, 1107, 1161,
    1168, 1174, 1196, 1216, 1249, 1259, 1264, 1273, 1308, 1315, 1322, 1329, 1353, 1357, 1364, 1371,
    1378, 1380, 1415, 1434, 1446, 1476, 1514, 1548, 1604, 1618, 1619, 1644, 1660, 1663, 1670, 1671,
    1685, 1699, 1717, 1719, 1730, 1756, 1796, 1907, 1909, 1917, 1930, 1935, 1945, 1956, 1958, 1961,
    1968,
    // twice
     342,  426,  725, 1329, 1371, 1434, 1644, 1917,
    // thrice
     426,
};

inline int Eased(int level) { return int(std::count(kEasedLevels.begin(), kEasedLevels.end(), level)); }
