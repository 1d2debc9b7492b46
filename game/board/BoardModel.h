#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/board/Tray.h"
#include "game/core/LevelData.h"

namespace orv {

// Where every tile of a level goes and what it shows, before any node exists.
struct PlannedTile {
  int item = 0;   // index in the layer's items
  int icon = 0;
  Vec2 local;     // position in its layer node, world units
  int order = 0;  // layer * 100 + drawing rank in the layer
};
struct PlannedLayer {
  std::vector<PlannedTile> tiles;  // in item order
};
struct BoardPlan {
  std::vector<PlannedLayer> layers;
  float cvScale = 1;
};
// Deals the icons and places the tiles exactly as the board is built: fills
// each layer's grid, centre and offset; draws from `random` in item order.
BoardPlan PlanBoard(GTileLevel& lvl, int icons, float cvScale, engine::Random& random);
// How far the planned board reaches from its anchor on each axis, tile faces included.
Vec2 HalfExtent(const BoardPlan& plan);
// The same plan drawn `scale` times as large (a uniform scale keeps coverage).
void ScalePlan(BoardPlan& plan, float scale);
// Gives the tiles these icons, layer by layer in item order.
void ApplyIcons(BoardPlan& plan, const std::vector<int>& icons);

// A plain view of a board: the tiles still on it, the tray, and which tile
// covers which. Coverage uses the triggers' own geometry and overlap test,
// so "free" here is what the board shows.
struct BoardModel {
  struct Tile {
    int order = 0, layer = 0, icon = 0;
    Vec2 center;  // of the coverage box, world units
    Vec2 size;    // of the coverage box, world units
  };
  std::vector<Tile> board;
  Tray<Tile> tray;

  // A tile of a higher layer whose box overlaps.
  static bool Covers(const Tile& upper, const Tile& lower);
  const Tile* Find(int order) const;
  bool IsFree(int order) const;
  std::vector<int> FreeOrders() const;
  // Orders of the board tiles that cover this one.
  std::vector<int> CoveredBy(int order) const;
  std::vector<int> TrayIcons() const { return tray.Icons(); }

  struct Move {
    bool accepted = false;
    int slot = -1;  // where the tile entered
    bool matched = false;
    bool full = false;  // the tray is full after it
  };
  // A tap on a board tile: refused unless it is free and the tray has room.
  Move Take(int order);
};

}  // namespace orv
