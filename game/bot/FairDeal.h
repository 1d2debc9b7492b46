#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/bot/Solver.h"
#include "game/board/BoardDealer.h"
#include "game/board/BoardModel.h"

namespace orv {

// A deal the player can clear without props: proved by the solver, or laid
// backwards from a winning order.
// The seed is the last deal tried's: the one proved, or the one whose icons
// were laid anew.
struct FairDeal : PreparedDeal {
  int attempts = 0;            // deals tried
  bool backwards = false;      // no deal was proved within the bound
  std::int64_t positions = 0;  // searched, over every attempt
  std::vector<int> line;       // a winning line, by tile order
};

// Stirs a seed: every bit of the input moves about half the output's.
inline std::uint64_t SeedMix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The seed of a deal's attempt-th try: the first is the deal itself.
std::uint64_t FairSeed(std::uint64_t dealSeed, int level, int attempt);

// Bounded by positions, never by time, so a seed deals the same board on every machine.
struct FairBudget {
  std::int64_t proof = 150'000;  // per deal tried
  int attempts = 4;
};

// Works a fair deal out a slice of positions at a time.
class FairDealer {
 public:
  FairDealer(GTileLevel lvl, int level, std::uint64_t dealSeed, int capacity, FairBudget budget = {});
  // Searches on for up to `slice` more positions; true once Result() is the deal.
  bool Step(std::int64_t slice);
  bool Done() const { return done_; }
  const FairDeal& Result() const { return deal_; }

 private:
  void StartAttempt();
  void Backwards();

  GTileLevel lvl_;
  int level_ = 0, capacity_ = 8;
  std::uint64_t dealSeed_ = 0;
  FairBudget budget_;
  FairDeal deal_;
  TilePuzzle puzzle_;  // the attempt's
  std::optional<SolveStepper> search_;
  bool done_ = false;
};

// Lays the icons of a position's board tiles anew, along a random order of
// taps, keeping their mix; the line is that order, by tile order. False when
// the tray leaves no way to win (full but for one, with no pair in it).
bool LayBackwards(TilePuzzle& puzzle, engine::Random& random, std::vector<int>& line);
// The icons of a refresh that leaves the position winnable: the ones drawn
// (already on `position`) when the solver proves them, else drawn again from
// seeds of `seed` and the attempt, else laid backwards; the ones drawn when
// nothing can win from this tray. By the position's board order.
inline constexpr FairBudget kRefreshBudget = {50'000, 3};
std::vector<int> FairRefresh(const BoardModel& position, int icons, std::uint64_t seed, FairBudget budget = kRefreshBudget);

// Works a fair refresh out a slice of positions at a time.
class FairRefresher {
 public:
  FairRefresher(const BoardModel& position, int icons, std::uint64_t seed, FairBudget budget = kRefreshBudget);
  // Searches on for up to `slice` more positions; true once Result() is the refresh.
  bool Step(std::int64_t slice);
  bool Done() const { return done_; }
  const std::vector<int>& Result() const { return result_; }

 private:
  std::vector<int> Current() const;

  BoardModel position_;
  std::vector<int> trayIcons_, drawn_, result_;
  int icons_ = 0, attempt_ = 0;
  std::uint64_t seed_ = 0;
  FairBudget budget_;
  TilePuzzle puzzle_;
  std::optional<SolveStepper> search_;
  bool done_ = false;
};

FairDeal DealFair(const GTileLevel& lvl, int level, std::uint64_t dealSeed, int capacity, FairBudget budget = {});
// The board of a fair deal: the tiles where the level puts them, with its icons.
BoardModel FairModel(const GTileLevel& lvl, const FairDeal& deal, int capacity);

}  // namespace orv
