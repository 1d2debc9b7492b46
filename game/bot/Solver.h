#pragma once

#include <cstdint>
#include <vector>

#include "game/bot/TileState.h"

namespace orv {

// Searches the taps of a dealt board for a clear, without props.
struct SolveResult {
  enum class Verdict { Won, Lost, Unknown };
  Verdict verdict = Verdict::Unknown;
  std::int64_t positions = 0;  // positions searched
  std::vector<int> line;       // the winning taps, by tile order
};
const char* VerdictName(SolveResult::Verdict v);

// Gives up (Unknown) after `budget` positions.
SolveResult Solve(const TilePuzzle& puzzle, std::int64_t budget);
inline SolveResult Solve(const BoardModel& model, std::int64_t budget) {
  return Solve(TilePuzzle::From(model), budget);
}

}  // namespace orv
