// Tween manager cost per frame, and plain float tweens side by side with
// tweeny on the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <tweeny/tweeny.h>
#include <vector>

#include "bench/BenchFrames.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/NodeTweens.h"

namespace {
// Steps tweens with a made-up clock, so the load per iteration does not depend on how fast the
// machine runs. One benchmark drives nodes with moves and looping sequences; the others run a
// thousand plain float tweens through the engine, through tweeny, or through both in turn.
// RunOurs, StartOurs and StartTheirs are shared, so the separate and the combined runs measure the
// same work.
constexpr engine::Micros kFrameMicros = 16'667;
constexpr int kTweens = 1000;
constexpr int kSequences = 500;
constexpr double kLong = 1e6;  // seconds: the tweens never end while measured

// Scaled and unscaled time advance alike, as if the game ran at normal speed. The caller must keep
// the result, since the argument is a copy.
engine::FrameTime NextFrame(engine::FrameTime t) {
  ++t.frame;
  t.delta = t.unscaledDelta = kFrameMicros;
  t.now += kFrameMicros;
  t.unscaledNow += kFrameMicros;
  return t;
}

// Percent of a 60 Hz frame spent per iteration.
benchmark::Counter FramePercent() {
  // Inverting the rate gives time per iteration over 1% of a frame, so half a frame of work reads
  // 50.
  return benchmark::Counter(kFrameSeconds / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// The game's full load: 1000 tweens (half of them inside the 500 sequences)
// on nodes, as the board and dialogs run them.
void BM_TweenManagerFullLoad(benchmark::State& state) {
  engine::Engine eng;
  eng.Tweens().Reserve(kTweens, kSequences);
  std::vector<engine::Node*> nodes;
  for (int i = 0; i < kTweens; ++i) nodes.push_back(&eng.GetScene().CreateNode("n"));
  for (int i = 0; i < kSequences; ++i) {
    // Nodes 0 to 499 take the moves and 500 to 999 the sequences, so a move and a scale never
    // share a node.
    engine::tweens::Move(*nodes[i], {1, 2, 0}, 1e3).SetLoops(-1, engine::LoopType::Yoyo);
    auto seq = engine::tweens::Sequence();
    // One pass lasts 0.1 + 0.5 + 0.5 = 1.1 s, about 66 frames, so a long run also includes
    // callbacks and loop restarts.
    seq.AppendInterval(0.1)
        .Append(engine::tweens::Scale(*nodes[kSequences + i], 1.2f, 0.5).SetEase(engine::Ease::OutBack))
        .AppendCallback([] {})
        .Append(engine::tweens::Scale(*nodes[kSequences + i], 1.0f, 0.5))
        .SetLoops(-1);
  }
  engine::FrameTime time;
  for (auto _ : state) {
    time = NextFrame(time);
    eng.Tweens().BeginFrame(time.frame);
    eng.Tweens().Update(time);
  }
  state.counters["frame_pct"] = FramePercent();
  state.counters["tweens"] = double(eng.Tweens().ActiveCount());
}
BENCHMARK(BM_TweenManagerFullLoad);

// One slot per tween and side. The setters keep a reference to this object, so it must stay in
// place for as long as the tweens are stepped.
struct PlainLoad {
  std::vector<float> ours = std::vector<float>(kTweens), theirs = std::vector<float>(kTweens);
};

// BeginFrame and Update must get the same new frame, so time is advanced first and written back
// for the next call.
void RunOurs(engine::Engine& eng, engine::FrameTime& time) {
  time = NextFrame(time);
  eng.Tweens().BeginFrame(time.frame);
  eng.Tweens().Update(time);
}

void StartOurs(engine::Engine& eng, PlainLoad& load) {
  eng.Tweens().Reserve(kTweens, 0);
  for (int i = 0; i < kTweens; ++i)
    engine::tweens::Float(0, 1, kLong, [&load, i](float v) { load.ours[i] = v; }).SetEase(engine::Ease::Linear);
}

using Tweeny = tweeny::tween<float>;
// tweeny counts in whole milliseconds: 1e6 s becomes 1e9, which still fits an int.
std::vector<Tweeny> StartTheirs(PlainLoad& load) {
  std::vector<Tweeny> out;
  out.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    out.push_back(tweeny::from(0.f).to(1.f).during(int(kLong * 1000)).onStep([&load, i](Tweeny&, float v) {
      load.theirs[i] = v;
      // Returning true would remove the callback after its first step.
      return false;
    }));
  return out;
}

void BM_PlainFloatTweens_Ours(benchmark::State& state) {
  engine::Engine eng;
  PlainLoad load;
  StartOurs(eng, load);
  engine::FrameTime time;
  for (auto _ : state) RunOurs(eng, time);
  benchmark::DoNotOptimize(load.ours.data());
  state.counters["frame_pct"] = FramePercent();
}
BENCHMARK(BM_PlainFloatTweens_Ours);

void BM_PlainFloatTweens_Tweeny(benchmark::State& state) {
  PlainLoad load;
  auto tweens = StartTheirs(load);
  for (auto _ : state)
    for (auto& t : tweens) t.step(16);
  benchmark::DoNotOptimize(load.theirs.data());
  state.counters["frame_pct"] = FramePercent();
}
BENCHMARK(BM_PlainFloatTweens_Tweeny);

// Both in one run, alternating frames so that both see the same machine state.
void BM_PlainFloatTweens_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Engine eng;
  PlainLoad load;
  StartOurs(eng, load);
  auto theirs = StartTheirs(load);
  engine::FrameTime time;
  Clock::duration oursTotal{}, theirsTotal{};
  for (auto _ : state) {
    const auto a = Clock::now();
    RunOurs(eng, time);
    const auto b = Clock::now();
    // An int argument means milliseconds to tweeny, while a float would mean progress. 16 is the
    // whole part of our 16.667 ms frame.
    for (auto& t : theirs) t.step(16);
    const auto c = Clock::now();
    oursTotal += b - a;
    theirsTotal += c - b;
  }
  benchmark::DoNotOptimize(load.ours.data());
  benchmark::DoNotOptimize(load.theirs.data());
  // Below 1 means ours took less time than tweeny.
  state.counters["ours_over_tweeny"] = double(oursTotal.count()) / double(theirsTotal.count());
}
BENCHMARK(BM_PlainFloatTweens_Ratio);

}  // namespace
