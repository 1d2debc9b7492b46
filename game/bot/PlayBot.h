#pragma once

#include "engine/core/Random.h"
#include "game/bot/TileState.h"

namespace orv {

// The props a player holds for one level.
struct BotProps {
  int undo = 0, hint = 0, refresh = 0, revive = 0;
  static BotProps Held() { return {1, 1, 1, 1}; }
};

// What a strong player taps next: finish a pair, keep the tray short, look
// at what a tap uncovers and one tap beyond. -1 when every tap fills the
// tray (or nothing is free). A tile just taken back (`avoid`) is not taken again at once.
int BotMove(const TileState& state, int avoid = -1);
// The same, worked out on `state` itself, without a copy: every tap it tries
// is put back. A state that keeps a history would lose the runs those taps
// matched from it; the solver's keeps none.
int BotMoveOn(TileState& state, int avoid = -1);

// What to do when stuck, from the props still held.
enum class BotRescue { None, Undo, Refresh, Revive };
BotRescue BotRescueFor(const TileState& state, const BotProps& held, bool trayFull, bool canUndo);

struct BotGame {
  bool won = false;
  int taps = 0, propsUsed = 0, trayPeak = 0;
};
// Plays a whole board on the model; `random` draws the refreshes.
BotGame BotPlay(const TilePuzzle& puzzle, BotProps held, engine::Random& random);

}  // namespace orv
