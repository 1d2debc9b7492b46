// A burst of preference puts in one frame, as a reward screen makes them,
// against a real file: the frame pays for one durable write, not one per put.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/platform/headless/VirtualClock.h"
#include "framework/prefs/Preference.h"

namespace {
constexpr int kPutsPerFrame = 20;

void BM_PrefBurstOfPutsInOneFrame(benchmark::State& state) {
  char tmpl[] = "/tmp/orvbenchprefsXXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  {
    engine::Engine eng(std::make_unique<engine::FilePrefStore>(dir / "prefs.json"));
    engine::VirtualClock clock(eng);
    // A save the size of a well-played profile.
    for (int level = 0; level < 2000; ++level) eng.Prefs().SetInt("KeyLevelStar" + std::to_string(level), level % 4);
    int value = 0;
    for (auto _ : state) {
      for (int i = 0; i < kPutsPerFrame; ++i) orv::Preference::PutInt("KeyBurst" + std::to_string(i), ++value);
      clock.RunFrames(1);
    }
    state.counters["puts_per_frame"] = kPutsPerFrame;
    state.counters["writes_per_frame"] = benchmark::Counter(double(eng.Prefs().SaveCount()),
                                                            benchmark::Counter::kAvgIterations);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefBurstOfPutsInOneFrame)->Unit(benchmark::kMillisecond);
}  // namespace
