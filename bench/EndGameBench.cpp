// The victory dialog's frames: from the cleared board's call through the
// stars, the key's flight and the coin count-up, each frame stepped and its
// draw list built. heaviest_pct is the slowest frame as a share of the 60 Hz
// budget; the first showing builds the dialog from its layout, so it counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/Content.h"
#include "app/MainScene.h"
#include "game/core/StorageOrv.h"
#include "bench/BenchFrames.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/endgame/GameVictoryDlg.h"

namespace {
constexpr double kBudgetSeconds = 1.0 / 60;

void BM_VictoryHeaviestFrame(benchmark::State& state) {
  double heaviest = 0, later = 0, total = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
      eng.Audio().SetRoots(orv::AssetRoots());
      eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(
          std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(), orv::AssetRoots()));
      eng.Prefs().SetInt(orv::keys::kPrivacyAgreed, 1);  // agreed before, as --agreed stores it
      orv::BuildMainScene(eng, 0);
      for (int i = 0; i < 240; ++i) eng.Step(kFrame);  // the level is in and takes taps
      orv::GTileGame* game = orv::GTileGame::Ins();
      if (!game || !game->services.victoryDialog) {
        state.SkipWithError("no board with a victory dialog");
        break;
      }
      orv::OrvInfo::Ins().gStar = 3;
      state.ResumeTiming();
      for (int i = 0; i < 180; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        if (i == 0) game->services.victoryDialog();
        eng.Step(kFrame);
        eng.DrawFrame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        heaviest = std::max(heaviest, s);
        if (i > 0) later = std::max(later, s);
        total += s;
        ++frames;
      }
      state.PauseTiming();
    }
    orv::OrvInfo::Reset();
    state.ResumeTiming();
  }
  state.counters["heaviest_pct"] = heaviest / kBudgetSeconds * 100;
  state.counters["after_first_pct"] = later / kBudgetSeconds * 100;
  state.counters["mean_pct"] = frames ? total / frames / kBudgetSeconds * 100 : 0;
}
BENCHMARK(BM_VictoryHeaviestFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
