#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace orv {

using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

// --- The stored level asset ------------------------------------------------------

struct OrvLayer {
  int layer = 0;
  std::vector<Vec2> tiles;  // cell units, stored orientation
};

struct OrvLevel {
  int use = 0;              // how many different icons
  std::vector<int> layers;  // template numbers, 1 = the first; bottom first
};

struct OrvData {
  std::vector<OrvLayer> layers;
  std::vector<OrvLevel> levels;

  // False (with the reason) when the text is not a level asset.
  static bool Parse(const std::string& json, OrvData& out, std::string& error);
};

// --- The runtime level -------------------------------------------------------------

struct GTileItem {
  int layer = 0;
  Vec2 position;  // cell units after the turn and shift
};

struct GTileLayer {
  int layer = 0;
  Vec3 center;
  Vec3 offset;
  Vec2i grid;
  std::vector<GTileItem> items;
};

struct GTileLevel {
  int level = 0;
  int use = 0;
  std::vector<GTileLayer> layers;  // index = drawing level, 0 at the bottom
};

// What the board needs of the level asset; every problem names its level or template.
struct LevelRules {
  int minLevels = 2000;
  int maxUse = 24;
  int iconCount = 24;  // icons in the set
  int maxTilesPerLayer = 100;
  float maxCell = 9;  // after the turn, every position within -maxCell..maxCell
  // Board area at scale 1 on a 9:16 screen, in cells between tile centres.
  float maxSpanX = 8.5f, maxSpanY = 10.5f;
};
std::vector<std::string> ValidateLevels(const OrvData& data, const LevelRules& rules = {});

// Turns `v` about the origin by `degrees`, in single precision.
Vec2 Rotate(Vec2 v, float degrees);
// The runtime level of level `index` (the index must exist).
GTileLevel BuildLevel(const OrvData& data, int index);

}  // namespace orv
