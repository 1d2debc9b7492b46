#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace orv {

// One layer of the tutorial board: rows top to bottom, cells "icon,icon,...";
// 0 or less is an empty cell.
struct GuideLayer {
  std::vector<std::string> blocks;
  std::vector<std::vector<int>> Rows() const;
};

// The tutorial's board and its taps: x = 0 the lowest layer, else the upper
// ones; y the tile's index in placement order.
struct OrvGuide {
  std::vector<GuideLayer> layers;
  std::vector<engine::Vec2i> steps;

  static bool Parse(const std::string& json, OrvGuide& out, std::string& error);
  // The tiles in placement order, with their board positions (cell units,
  // each layer centred by its own size): what the tutorial lays out.
  struct Tile {
    int layer, icon;
    engine::Vec2 position;
  };
  std::vector<Tile> Place(int group) const;  // group 0: layer 0; 1: every higher layer
  // What is wrong with the demonstration: a step naming no tile, a tap on a
  // covered tile, or three taps in a row that are not one icon.
  std::vector<std::string> Check() const;
};

}  // namespace orv
