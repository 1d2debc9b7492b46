#pragma once

#include <cstdint>
#include <memory>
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

// The shortcuts the search takes. Each one only skips lines that another
// line it does search stands for, so none of them changes a verdict; with
// all off the search is plain depth-first over every legal tap.
struct SolveRules {
  bool botFirst = true;  // try the play bot's line before searching
  bool forced = true;    // an icon's last tile that completes the tray's pair is taken at once
  bool twins = true;     // of equal free tiles covering the same tiles, only one is tried
  bool commute = true;   // two taps whose order cannot matter are searched in one order
  bool remember = true;  // positions refuted once are not searched again
  bool restarts = true;  // search in growing rounds, each in another order
  static SolveRules Plain() { return {false, false, false, false, false, false}; }
};

// A search run a slice of positions at a time, as a frame or a worker can
// spare them: the verdict and the line are the same however it is sliced.
class SolverSearch;
class SolveStepper {
 public:
  SolveStepper(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules = {});
  ~SolveStepper();
  SolveStepper(SolveStepper&&) noexcept;
  SolveStepper& operator=(SolveStepper&&) noexcept;
  // Searches on for up to `slice` more positions; true once done.
  bool Step(std::int64_t slice);
  SolveResult Result() const;

 private:
  std::unique_ptr<SolverSearch> search_;
};

// Gives up (Unknown) after `budget` positions.
SolveResult Solve(const TilePuzzle& puzzle, std::int64_t budget, SolveRules rules = {});
inline SolveResult Solve(const BoardModel& model, std::int64_t budget, SolveRules rules = {}) {
  return Solve(TilePuzzle::From(model), budget, rules);
}

}  // namespace orv
