#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/bot/TileState.h"
#include "game/board/GTileGame.h"

namespace orv {

// The board as a finger meets it, in screen pixels: where each free tile is
// tapped, and which tile the play bot would tap next.
struct TileSpot {
  int order = 0;
  engine::Vec2 tap;       // the tile's middle, where a finger lands
  engine::Vec2 min, max;  // the corners of its tap target, the whole face
};

// The free tiles, lowest order first; none without a board camera.
std::vector<TileSpot> FreeTileSpots(const GTileGame& game);
// Where a finger taps the tile of this order; false when no tile has it or
// the board has no camera.
bool TileTapPoint(const GTileGame& game, int order, engine::Vec2& out);
// The world box of the tile's tap target (its collider); false when no tile has the order.
bool TileTapBox(const GTileGame& game, int order, engine::Vec2& center, engine::Vec2& size);
// The board takes taps: playing, no tile moving, no refresh or revive under way.
bool BoardPlayable();

// The board cut down to what the play bot weighs.
TileState BotState(const GTileGame& game);
// The bot's next tap: the tile's order (-1 when only a prop would do) and the
// tray's size after it. A tile an undo just gave back (`avoidOrder`) waits a tap.
struct BotTap {
  int order = -1;
  int trayAfter = 0;
};
BotTap BotTapFor(const TileState& state, int avoidOrder = -1);

}  // namespace orv
