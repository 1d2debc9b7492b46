#pragma once

#include <cstdint>
#include <memory>

#include "game/bot/FairDeal.h"

namespace orv {

// Works out "Winnable boards" deals before their boards are shown: on a
// worker thread where there are threads, else a slice of positions a frame.
// The n-th board of a run is dealt from a seed of the run's seed, its level
// and n, so what a board shows never depends on how fast the work went.
class DealAhead {
 public:
  // Positions a frame may spend where there is no worker: well inside 2 ms.
  static constexpr std::int64_t kSlice = 3000;

  explicit DealAhead(std::uint64_t runSeed, bool worker = kHasThreads);
  ~DealAhead();
  DealAhead(const DealAhead&) = delete;
  DealAhead& operator=(const DealAhead&) = delete;

  // The seed the n-th board of the run deals `level` from.
  std::uint64_t DealSeed(int level, int n) const;
  // Starts on the deal the next board gets if it is of `level`.
  void Prepare(int level, const GTileLevel& lvl, int capacity);
  // One frame's slice of the work, where there is no worker; true while work is left.
  bool Slice();
  // The next board's deal: ready, or worked out now (the player waits only
  // for a board nobody saw coming).
  FairDeal Take(int level, const GTileLevel& lvl, int capacity);
  // Boards dealt so far.
  int Dealt() const { return dealt_; }

#ifdef __EMSCRIPTEN__
  static constexpr bool kHasThreads = false;
#else
  static constexpr bool kHasThreads = true;
#endif

 private:
  struct Work;
  std::uint64_t runSeed_;
  int dealt_ = 0;
  std::unique_ptr<Work> work_;
};

}  // namespace orv
