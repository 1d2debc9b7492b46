#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/core/LevelData.h"

// The arithmetic of the board, free of scene nodes: the deal, the layer
// shifts, the entry paths, the drawing order, the tray slots and runs.
namespace orv::board {

// Distance between neighbouring tiles of one layer, world units at scale 1.
inline constexpr float kItemSpace = 0.74f;
// A tile's local scale at scale 1 (its 128 px face drawn 0.724 wide).
inline constexpr float kTileScale = 0.56578946f;
inline constexpr float kTileFace = kTileScale * 1.28f;
// Tray slots: slot i at x = cvScale * (kBoxLeft + i * (kBoxTile + kBoxDelta)).
inline constexpr float kBoxLeft = -2.68f, kBoxTile = 0.74f, kBoxDelta = 0.028f;
// Drawing order of a pressed or flying tile: above every board tile.
inline constexpr int kOrderLifted = 16384;
inline constexpr int kOrdersPerLayer = 100;
// How far a layer starts from its place before it slides in.
inline constexpr float kEntryDistance = 16;

// How many tiles of each icon a level deals: a guaranteed share for every
// icon, the rest in random triples. Icons with no tiles are left out.
struct IconDeal {
  std::map<int, int> ration;  // icon -> tiles still to deal
  std::vector<int> keys;      // icons with tiles to deal, ascending
  int passes = 0;
};
int DealPasses(int total, int icons);
IconDeal DealIcons(int total, int icons, engine::Random& random);
// Takes one icon at random from the deal (the deal must not be empty).
int DrawIcon(IconDeal& deal, engine::Random& random);
// The deal of a refresh over `boardTiles` tiles: of each tray icon the board
// keeps what completes its tray tiles, the rest comes in random triples.
IconDeal RefreshDeal(const std::vector<int>& trayIcons, int boardTiles, int icons, engine::Random& random);

// Fills layer.grid and layer.center from the items; returns the centre.
Vec2 GetTilesCenter(GTileLayer& layer);

// The half-cell shift of each layer against the one below, alternating.
class LayerShifter {
 public:
  // Fills layers[index].offset; returns centre + offset.
  Vec2 ModifyTileCenter1(std::vector<GTileLayer>& layers, Vec3 centerP, int index);
  void Reset() { OffsetCurr = {0, 0}; }
  Vec2i OffsetCurr;
};

// Unit vector of the direction layer `index` slides in from: up, right, down, left.
Vec3 EntryDirection(int index);
// Drawing order inside a layer: rows from the top down, then left to right.
bool DrawsBefore(Vec3 a, Vec3 b);

// The board's scale on screen: the board (its half extent from the anchor at
// scale 1, tile faces included) fills `area` less `margin` on every side, its
// tiles no wider than `largestTile`, and it is never drawn smaller than scale 1.
float FitScale(Vec2 halfExtent, Vec2 area, float margin, float largestTile);

// Tray slot world position for slot i.
Vec3 SlotPosition(int slot, float cvScale, float y);
// Where a tile of `icon` enters: after the last tile of that icon, else at the end.
int InsertionSlot(const std::vector<int>& trayIcons, int icon);
// Length of the run of trayIcons[slot]'s icon from `slot` towards slot 0.
int RunLength(const std::vector<int>& trayIcons, int slot);

}  // namespace orv::board
