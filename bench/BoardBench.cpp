// The real board on its largest level: building it, a frame with a tap that
// makes a match, and the draw calls of the full board, against the 60 Hz frame.
#include <benchmark/benchmark.h>

#include "app/BoardScene.h"
#include "app/Content.h"
#include "bench/BenchFrames.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "engine/tween/NodeTweens.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "game/core/StorageOrv.h"

namespace {
constexpr int kBigLevel = 349;  // 288 tiles in 12 layers, among the largest

struct BoardScene {
  engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
  orv::GTileGame* game = nullptr;
  BoardScene() {
    eng.Audio().SetRoots(orv::AssetRoots());  // the match clips play as in the game
    eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}),
                                                               engine::MakeMediaCodec(), orv::AssetRoots()));
    game = orv::BuildBoardScene(eng);
    // The board as dealt: a fair deal's wait and work are BotBench's.
    orv::StorageOrv::SetWinnable(false);
    eng.Step(kFrame);
    orv::OrvInfo::Ins().gLvl = kBigLevel;
    orv::OrvInfo::Ins().gIsTAdd = true;
    game->Show();
    Build();  // warms the pools with every tile the level needs
    game->ExitClear();
    eng.Step(kFrame);
  }
  // Starts the level with every layer already in place and steps the frame
  // in which the covers are counted.
  void Build() {
    game->GameStart();
    for (std::size_t i = 0; i < game->objBoard->ChildCount(); ++i)
      engine::tweens::Kill(engine::TagOf(*game->objBoard->Child(i)), true);
    eng.Step(kFrame);
  }
  void Clear() {
    game->ExitClear();
    for (int i = 0; i < 40; ++i) eng.Step(kFrame);  // shrinking tiles and blasts go back
  }
};

void BM_BuildLargestBoard(benchmark::State& state) {
  BoardScene s;
  for (auto _ : state) {
    s.Build();
    state.PauseTiming();
    s.Clear();
    state.ResumeTiming();
  }
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildLargestBoard)->Unit(benchmark::kMillisecond);

void BM_TapAndMatchFrame(benchmark::State& state) {
  BoardScene s;
  for (auto _ : state) {
    state.PauseTiming();
    s.Build();
    const orv::BoardModel model = s.game->Model();
    const std::vector<int> free = model.FreeOrders();
    std::vector<orv::OrvTile*> three;
    for (const auto& h : s.game->tiles)
      if (three.size() < 3 && std::find(free.begin(), free.end(), h->order) != free.end()) three.push_back(h.Get());
    for (orv::OrvTile* t : three) t->OnRefresh(0);
    for (int k = 0; k < 2; ++k) {
      s.game->focus = engine::Handle<orv::OrvTile>(three[std::size_t(k)]);
      s.game->TapUp(nullptr);
    }
    for (int i = 0; i < 30; ++i) s.eng.Step(kFrame);
    const engine::Vec3 p = three[2]->GetNode().Position();
    const engine::Vec2 at = s.game->Camera->WorldToScreen({p.x, p.y});
    state.ResumeTiming();
    s.eng.Input().PointerDown(0, at);
    s.eng.Input().PointerUp(0, at);
    s.eng.Step(kFrame);
    state.PauseTiming();
    if (!s.game->tray->Tiles().empty()) state.SkipWithError("the tap did not make a match");
    s.Clear();
    state.ResumeTiming();
  }
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapAndMatchFrame)->Unit(benchmark::kMicrosecond);

// The peer of the tap frame: the same settled board with nothing happening.
void BM_IdleBoardFrame(benchmark::State& state) {
  BoardScene s;
  s.Build();
  for (int i = 0; i < 30; ++i) s.eng.Step(kFrame);
  for (auto _ : state) s.eng.Step(kFrame);
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawFullBoard(benchmark::State& state) {
  BoardScene s;
  s.Build();
  for (int i = 0; i < 30; ++i) s.eng.Step(kFrame);
  for (auto _ : state) s.eng.Render()->BuildFrame(s.eng.GetScene(), s.eng.Screen().size);
  const engine::TextureId tiles = s.game->tilesUsed.empty() ? 0 : s.game->tilesUsed[0]->texture;
  std::size_t tileCalls = 0;
  for (const auto& b : s.eng.Render()->LastFrame().Batches()) tileCalls += b.texture == tiles;
  state.counters["draw_calls"] = double(s.eng.Render()->LastDrawCalls());
  state.counters["tile_draw_calls"] = double(tileCalls);
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
