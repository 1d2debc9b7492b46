// Getting going: the process's first drawn frame of the main scene, a game's
// start on the largest level up to the moment it takes taps, and the peak
// memory of playing that level with software drawing. Times are in 60 Hz
// frames. The first figure is cold only when it runs first in the process:
// `orv_bench --benchmark_filter=FirstFrame`; scripts/bench-startup.sh times
// the real binary.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/BoardScene.h"
#include "app/Content.h"
#include "app/MainScene.h"
#include "game/core/StorageOrv.h"
#include "app/NativeLayer.h"
#include "bench/BenchFrames.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/headless/VirtualClock.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "game/board/GTileGame.h"
#include "game/core/OrvInfo.h"
#include "tests/ScratchPath.h"

namespace {
constexpr int kLargest = 384;  // 300 tiles, the most of any level, in 14 layers, the deepest

std::filesystem::path Scratch() {
  const auto dir = ScratchPath("orv-bench-startup");
  std::filesystem::create_directories(dir);
  return dir;
}

// Peak resident memory of this process so far, in megabytes.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void CountFrames(benchmark::State& state, double secondsPerIteration) {
  state.counters["frames"] = secondsPerIteration / kFrameSeconds;
}

// The main scene as the headless binary builds it for a screenshot: a saved
// profile, software drawing with every atlas loaded, the native bridge; then
// its first frame, drawn.
void BM_FirstFrame(benchmark::State& state) {
  const auto dir = Scratch();
  double seconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    {
      engine::Engine eng(std::make_unique<engine::FilePrefStore>(dir / "prefs.json"));
      eng.Screen().size = {720, 1280};
      eng.SetRenderSystem(engine::MakeSoftwareRenderSystem({720, 1280}, orv::AssetRoots()));
      eng.Render()->GetAssets().LoadAllAtlases();
      eng.Audio().SetRoots(orv::AssetRoots());
      orv::BuildMainScene(eng);
      orv::AddNativeBridge(eng.GetScene(), {orv::AdAnswer::Grant, "", [log = std::make_shared<orv::NativeLogFile>(dir / "native.log")](const std::string& line) { log->Write(line); }});
      engine::VirtualClock(eng).RunFrames(1);
      eng.DrawFrame();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      state.PauseTiming();
    }
    orv::OrvInfo::Reset();
    state.ResumeTiming();
  }
  CountFrames(state, seconds / double(state.iterations()));
}
BENCHMARK(BM_FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the start of a game to the moment it takes taps: the work of the
// start and of every frame of the layers' slide-in, without the slide's own
// time on the clock.
void BM_GameStartLargest(benchmark::State& state) {
  engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
  eng.Audio().SetRoots(orv::AssetRoots());
  eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(
      std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(), orv::AssetRoots()));
  orv::GTileGame* game = orv::BuildBoardScene(eng);
  if (!game) return state.SkipWithError("no board scene");
  eng.Step(kFrame);
  orv::OrvInfo::Ins().gLvl = kLargest;
  orv::OrvInfo::Ins().gIsTAdd = true;
  game->Show();
  int frames = 0;
  for (auto _ : state) {
    game->GameStart();
    frames = 0;
    for (; frames < 1200 && game->status != orv::Status::Start; ++frames) eng.Step(kFrame);
    state.PauseTiming();
    if (game->status != orv::Status::Start) state.SkipWithError("the board never took taps");
    game->ExitClear();
    for (int i = 0; i < 40; ++i) eng.Step(kFrame);  // shrinking tiles go back to their pools
    state.ResumeTiming();
  }
  state.counters["slide_frames"] = frames;
  state.counters["frame_pct"] =
      benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  orv::OrvInfo::Reset();
}
BENCHMARK(BM_GameStartLargest)->Unit(benchmark::kMillisecond);

// The largest level played for ten seconds with software drawing and a
// screenshot; peak_MB is the whole process's, so alone it is the figure for
// a run of the binary.
void BM_PeakMemoryLargest(benchmark::State& state) {
  const auto dir = Scratch();
  for (auto _ : state) {
    engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
    eng.Screen().size = {1080, 2340};
    eng.SetRenderSystem(engine::MakeSoftwareRenderSystem({1080, 2340}, orv::AssetRoots()));
    eng.Render()->GetAssets().LoadAllAtlases();
    eng.Audio().SetRoots(orv::AssetRoots());
    eng.Prefs().SetInt(orv::keys::kPrivacyAgreed, 1);  // agreed before, as --agreed stores it
    orv::BuildMainScene(eng, kLargest);
    engine::VirtualClock(eng).AdvanceSeconds(10);
    eng.DrawFrame();
    if (!eng.Render()->SaveScreenshot((dir / "largest.png").string())) state.SkipWithError("no screenshot");
    orv::OrvInfo::Reset();
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PeakMemoryLargest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
