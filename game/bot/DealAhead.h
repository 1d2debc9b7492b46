#pragma once

#include <cstdint>
#include <memory>

#include "game/board/BoardDealer.h"
#include "game/bot/FairDeal.h"

namespace orv {

// Works out "Winnable boards" deals before their boards are shown: on a
// worker thread where there are threads, else a slice of positions a frame.
// The n-th board of a run is dealt from a seed of the run's seed, its level
// and n, so what a board shows never depends on how fast the work went.
class DealAhead : public BoardDealer {
 public:
  // Positions' worth of work a frame may spend where there is no worker: in
  // Chromium the longest such slice took 1.4 ms (bench/web/slices.mjs).
  static constexpr std::int64_t kSlice = 2000;

  explicit DealAhead(std::uint64_t runSeed, bool worker = kHasThreads);
  ~DealAhead() override;
  DealAhead(const DealAhead&) = delete;
  DealAhead& operator=(const DealAhead&) = delete;

  // The seed the n-th board of the run deals `level` from.
  std::uint64_t DealSeed(int level, int n) const;
  // The seed of the k-th refresh of the run (from 1), on a board of `level` with n boards dealt.
  std::uint64_t RefreshSeed(int level, int n, int k) const { return SeedMix(DealSeed(level, n) ^ SeedMix(std::uint64_t(k))); }
  void Prepare(int level, const GTileLevel& lvl, int capacity) override;
  // Where there is no worker: kSlice positions of the work.
  bool Slice() override;
  // Ready at once when it was prepared and done; else worked out before what was prepared.
  int Order(int level, const GTileLevel& lvl, int capacity) override;
  // Tried again from seeds of the level, the board and the refresh.
  int OrderRefresh(int level, const BoardModel& position, int icons) override;
  std::optional<PreparedDeal> Collect(int ticket) override;
  void Drop(int ticket) override;
  // Boards dealt so far.
  int Dealt() const { return dealt_; }

#ifdef __EMSCRIPTEN__
  static constexpr bool kHasThreads = false;
#else
  static constexpr bool kHasThreads = true;
#endif

 private:
  struct Work;
  template <class F>
  auto Hold(F&& then);
  std::uint64_t runSeed_;
  int dealt_ = 0, refreshes_ = 0, tickets_ = 0;
  std::unique_ptr<Work> work_;
};

}  // namespace orv
