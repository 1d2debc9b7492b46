// The solver's search speed and the play bot's pace, each on one core: on
// the model, and at the controls of the real game headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "bench/BenchFrames.h"
#include "game/bot/Deal.h"
#include "game/bot/DealAhead.h"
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

// One slice of "Winnable boards" work, as the page's frames take it (kSlice
// positions): plateau deals and a refresh of each board dealt. The longest
// slice is what a frame may spend; bench/web/slices.mjs times the same in Chromium.
void BM_FairDealSlices(benchmark::State& state) {
  if (!Levels()) return state.SkipWithError("no levels");
  const std::int64_t slice = state.range(0);
  int level = 300;
  std::int64_t steps = 0;
  double longest = 0, first = 0;
  const auto time = [&](auto& work) {
    for (bool start = true;; start = false) {
      const auto from = std::chrono::steady_clock::now();
      const bool done = work.Step(slice);
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
      longest = std::max(longest, took);
      if (start) first = std::max(first, took);
      ++steps;
      if (done) return;
    }
  };
  for (auto _ : state) {
    const orv::GTileLevel lvl = orv::BuildLevel(*Levels(), level);
    orv::FairDealer dealer(lvl, level, std::uint64_t(level) * 1000003ULL + 1, 8);
    time(dealer);
    orv::FairRefresher refresher(orv::FairModel(lvl, dealer.Result(), 8), std::min(lvl.use, 24), std::uint64_t(level));
    time(refresher);
    level = level >= 1946 ? 300 : level + 53;
  }
  state.counters["longest_slice_ms"] = longest * 1e3;
  state.counters["longest_first_ms"] = first * 1e3;
  state.counters["slices"] = double(steps) / double(state.iterations());
}
BENCHMARK(BM_FairDealSlices)->ArgName("positions")->Arg(orv::DealAhead::kSlice)->Unit(benchmark::kMillisecond)->Iterations(64);

// Times the frame's own calls into the dealer it wraps.
class TimedDealer : public orv::BoardDealer {
 public:
  double spent = 0;  // seconds in the calls since it was last cleared

 private:
  template <class F>
  auto Timed(F&& f) {
    struct Clock {
      double& spent;
      std::chrono::steady_clock::time_point from = std::chrono::steady_clock::now();
      ~Clock() { spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(); }
    } clock{spent};
    return f();
  }

 public:
  explicit TimedDealer(std::unique_ptr<orv::BoardDealer> inner) : inner_(std::move(inner)) {}
  void Prepare(int level, const orv::GTileLevel& lvl, int capacity) override {
    Timed([&] { inner_->Prepare(level, lvl, capacity); });
  }
  bool Slice() override { return Timed([&] { return inner_->Slice(); }); }
  int Order(int level, const orv::GTileLevel& lvl, int capacity) override {
    return Timed([&] { return inner_->Order(level, lvl, capacity); });
  }
  int OrderRefresh(int level, const orv::BoardModel& position, int icons) override {
    return Timed([&] { return inner_->OrderRefresh(level, position, icons); });
  }
  std::optional<orv::PreparedDeal> Collect(int ticket) override { return Timed([&] { return inner_->Collect(ticket); }); }
  void Drop(int ticket) override { Timed([&] { inner_->Drop(ticket); }); }

 private:
  std::unique_ptr<orv::BoardDealer> inner_;
};

// "Winnable boards" on plateau levels nobody prepared (picked from the list,
// stepped to by a tester), then a refresh on each: the real board headless,
// every frame on the wall clock. The longest frame, and the share of it the
// frame spent on dealing (the board's calls into the dealer): about none with
// the worker (arg 1), a slice's worth on the page's way (arg 0, a frame's
// slices on the one thread). The deal is waited for, never in a frame.
void BM_FairDealFrames(benchmark::State& state) {
  if (!Levels()) return state.SkipWithError("no levels");
  const bool worker = state.range(0) != 0;
  engine::Engine eng{std::make_unique<engine::MemoryPrefStore>()};
  eng.Audio().SetRoots(orv::AssetRoots());
  eng.SetRenderSystem(std::make_unique<engine::RenderSystem>(
      std::make_unique<engine::NullRenderDevice>(engine::Vec2i{720, 1280}), engine::MakeMediaCodec(), orv::AssetRoots()));
  orv::GTileGame* game = orv::BuildBoardScene(eng, worker);
  if (!game) return state.SkipWithError("no board scene");
  auto timed = std::make_unique<TimedDealer>(std::make_unique<orv::DealAhead>(11, worker));
  TimedDealer& dealer = *timed;
  game->dealer = std::move(timed);
  eng.Step(kFrame);
  orv::OrvInfo::Ins().gIsTAdd = true;
  game->Show();
  int level = 300;
  double longest = 0, longestDeal = 0, worstDeal = 0, waited = 0;
  const auto frame = [&](auto&& body) {
    dealer.spent = 0;
    const auto from = std::chrono::steady_clock::now();
    body();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    worstDeal = std::max(worstDeal, dealer.spent);
    if (took > longest) longest = took, longestDeal = dealer.spent;
  };
  for (auto _ : state) {
    orv::OrvInfo::Ins().gLvl = level;
    frame([&] { game->GameStart(); });  // the tap that starts it, in its frame
    for (int i = 0; i < 100000 && game->status != orv::Status::Start; ++i) {
      waited += game->DealPending();
      frame([&] { eng.Step(kFrame); });
    }
    if (game->status != orv::Status::Start) return state.SkipWithError("the board never took taps");
    frame([&] { game->PropRefresh(); });
    for (int i = 0; i < 100000 && !game->CanPlay(); ++i) {
      waited += game->DealPending();
      frame([&] { eng.Step(kFrame); });
    }
    state.PauseTiming();
    game->ExitClear();
    for (int i = 0; i < 40; ++i) eng.Step(kFrame);  // shrinking tiles go back to their pools
    state.ResumeTiming();
    level = level >= 1990 ? 300 : level + 53;
  }
  state.counters["longest_frame_ms"] = longest * 1e3;
  state.counters["deal_share_of_longest"] = longest > 0 ? longestDeal / longest : 0;
  state.counters["worst_frame_deal_ms"] = worstDeal * 1e3;
  state.counters["frames_waited"] = waited / double(state.iterations());
  orv::OrvInfo::Reset();
}
BENCHMARK(BM_FairDealFrames)->ArgName("worker")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(32);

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
