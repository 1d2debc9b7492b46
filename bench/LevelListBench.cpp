// Flinging the level list from its first row to its last as a player does:
// quick upward flicks, each flung on before the last one has run out, with
// every level open and starred. Each frame is stepped and drawn (texts are
// rasterized as they come into view). worst_pct is the slowest frame's
// processor time as a share of the 60 Hz budget (target under 10);
// rows_alive is the most row nodes that ever existed at once, against the
// rows the view can show (target: at most two more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/Content.h"
#include "app/MainScene.h"
#include "game/core/StorageOrv.h"
#include "bench/BenchFrames.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "framework/ext/Json.h"
#include "game/core/OrvInfo.h"
#include "game/home/LevelDlg.h"

namespace {
// This thread's processor time: the frame's own work, not the time other
// programs on a shared machine took from it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_LevelListFling(benchmark::State& state) {
  engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
  eng.Screen().size = {720, 1280};
  eng.Audio().SetRoots(orv::AssetRoots());
  eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(
      std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(), orv::AssetRoots()));
  eng.Prefs().SetInt(orv::keys::kPrivacyAgreed, 1);  // agreed before, as --agreed stores it
  orv::BuildMainScene(eng);
  orv::OrvInfo& info = orv::OrvInfo::Ins();
  info.currLevel = orv::OrvInfo::kLevels;
  info.stars = orv::JsonData::array();
  for (int i = 0; i < orv::OrvInfo::kLevels; ++i) info.stars.push_back(i % 4);
  for (int i = 0; i < 60; ++i) eng.Step(kFrame);
  orv::LevelDlg* dlg = orv::LevelDlg::ShowDlg();
  engine::ListView* list = dlg ? dlg->grid.Get() : nullptr;
  engine::ScrollView* view = list ? list->GetComponent<engine::ScrollView>() : nullptr;
  if (!view) return state.SkipWithError("no level list");
  for (int i = 0; i < 30; ++i) eng.Step(kFrame);
  list->ScrollToRow(0);
  // The first rows drawn and the atlases decoded before the fling starts.
  eng.Step(kFrame);
  eng.DrawFrame();

  double worst = 0;
  std::size_t alive = 0;
  int frames = 0;
  auto frame = [&] {
    const double begin = ThreadSeconds();
    eng.Step(kFrame);
    eng.DrawFrame();
    worst = std::max(worst, ThreadSeconds() - begin);
    alive = std::max(alive, view->content->GetNode().ChildCount());
    ++frames;
  };

  for (auto _ : state) {
    // A flick: 120 px a frame upwards for eight frames, then let go.
    while (view->Offset() < view->MaxOffset() && frames < 20000) {
      const engine::Vec2 from{360, 1000};
      eng.Input().PointerDown(0, from);
      frame();
      for (int i = 1; i <= 8; ++i) {
        eng.Input().PointerMove(0, {from.x, from.y - 120.f * float(i)});
        frame();
      }
      eng.Input().PointerUp(0, {from.x, from.y - 960});
      frame();
      while (std::abs(view->Velocity()) > 600 && view->Offset() < view->MaxOffset()) frame();
    }
  }
  if (view->Offset() < view->MaxOffset()) state.SkipWithError("the fling never reached the last row");
  const float viewHeight = list->GetComponent<engine::UIRect>()->Size().y;
  state.counters["worst_pct"] = worst / kFrameSeconds * 100;
  state.counters["rows_alive"] = double(alive);
  state.counters["rows_visible"] = std::ceil(viewHeight / list->rowHeight);
  state.counters["frames"] = frames;
  orv::OrvInfo::Reset();
}
BENCHMARK(BM_LevelListFling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
