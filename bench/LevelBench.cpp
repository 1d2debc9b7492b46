// Building the runtime level of the largest level, against the frame budget.
#include <benchmark/benchmark.h>

#include "game/core/ResTile.h"

namespace {
// Reads the level data once, finds the level whose layers hold the most tiles, and times
// BuildLevel on it.
void BM_GetLvlLargest(benchmark::State& state) {
  const auto data = orv::ResTile::LoadLevels(ORV_BUILD_ASSETS "/data/levels.json");
  if (!data) {
    state.SkipWithError("no level asset; build the assets first");
    return;
  }
  int largest = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < data->levels.size(); ++i) {
    std::size_t tiles = 0;
    // Levels name their layers from 1, so n = 1 reads data->layers[0].
    for (int n : data->levels[i].layers) tiles += data->layers[std::size_t(n - 1)].tiles.size();
    if (tiles > most) most = tiles, largest = int(i);
  }
  for (auto _ : state) benchmark::DoNotOptimize(orv::BuildLevel(*data, largest));
  state.counters["tiles"] = double(most);
  // The inverted rate is time per build over 1% of a frame: a 1 ms build shows about 6.
  state.counters["frame_pct"] = benchmark::Counter(1.0 / 60 / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetLvlLargest);
}  // namespace
