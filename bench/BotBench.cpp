// The solver's search speed and the play bot's pace, each on one core: on
// the model, and at the controls of the real game headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "app/AutoPlay.h"
#include "app/BoardScene.h"
#include "app/Content.h"
#include "app/MainScene.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/core/StorageOrv.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "game/bot/Deal.h"
#include "game/bot/FairDeal.h"
#include "game/bot/PlayBot.h"
#include "game/bot/Solver.h"
#include "game/core/OrvInfo.h"

namespace {

std::shared_ptr<const orv::OrvData> Levels() {
  static const auto data = orv::LoadLevelAsset();
  return data;
}

orv::TilePuzzle Deal(int level, std::uint64_t seed) {
  return orv::TilePuzzle::From(orv::DealModel(orv::BuildLevel(*Levels(), level), seed));
}

// A plateau level whose deals the bot often cannot clear: the search runs to its budget.
void BM_SolverPositions(benchmark::State& state) {
  if (!Levels()) return state.SkipWithError("no levels");
  std::int64_t positions = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) positions += orv::Solve(Deal(500, seed++), 200'000).positions;
  state.counters["positions_per_s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverPositions)->Unit(benchmark::kMillisecond);

// "Winnable boards": a plateau level's deal and its proof (or the deal laid
// backwards), as the worker or the page's frames work it out before the board shows.
void BM_FairDealPlateau(benchmark::State& state) {
  if (!Levels()) return state.SkipWithError("no levels");
  int level = 300;
  std::int64_t positions = 0, attempts = 0, backwards = 0, worst = 0;
  for (auto _ : state) {
    const orv::FairDeal d =
        orv::DealFair(orv::BuildLevel(*Levels(), level), level, std::uint64_t(level) * 1000003ULL + 1, 8);
    positions += d.positions, attempts += d.attempts, backwards += d.backwards;
    worst = std::max(worst, d.positions);
    level = level == 1999 ? 300 : level + 1;
  }
  const double n = double(state.iterations());
  state.counters["positions"] = double(positions) / n;
  state.counters["worst_positions"] = double(worst);
  state.counters["deals_tried"] = double(attempts) / n;
  state.counters["laid_backwards"] = double(backwards) / n;
}
BENCHMARK(BM_FairDealPlateau)->Unit(benchmark::kMillisecond)->Iterations(200);

// Whole levels of the plateau played on the model with the props a player holds.
void BM_BotLevelsModel(benchmark::State& state) {
  if (!Levels()) return state.SkipWithError("no levels");
  int level = 300;
  engine::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(orv::BotPlay(Deal(level++, 7), orv::BotProps::Held(), random));
  state.counters["levels_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotLevelsModel)->Unit(benchmark::kMillisecond);

// The bot plays level 100 through the real game, headless, from the home screen to its end.
void BM_BotLevelsHeadless(benchmark::State& state) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
    eng.Screen().size = {720, 1280};
    eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(), orv::AssetRoots()));
    eng.Prefs().SetInt(orv::keys::kPrivacyAgreed, 1);  // agreed before, as --agreed stores it
    orv::BuildMainScene(eng, 100);
    orv::AddAutoPlayer(eng, 100, 100, sink, nullptr);
    engine::VirtualClock clock(eng);
    for (int i = 0; i < 20 && !eng.QuitRequested(); ++i) clock.AdvanceSeconds(60);
    if (!eng.QuitRequested()) state.SkipWithError("the level never ended");
    orv::OrvInfo::Reset();
  }
  std::fclose(sink);
  state.counters["levels_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotLevelsHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
