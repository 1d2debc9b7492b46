/*
 * Checks when waiting coroutines resume, using two small tasks that record a frame number or a
 * value into a vector owned by the test. Each test starts its tasks, advances the world by frames
 * or seconds, then compares what was recorded and in what order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/TestWorld.h"

using namespace engine;

namespace {
Task Ticker(std::vector<std::uint64_t>& frames, int count) {
  for (int i = 0; i < count; ++i) {
    frames.push_back(Engine::Get().Time().frame);
    co_await WaitFrames{1};
  }
}

Task After(double seconds, std::vector<int>& out, int value) {
  co_await WaitSeconds{seconds};
  out.push_back(value);
}
}  // namespace

TEST(Tasks, RunsToFirstWaitThenOncePerFrame) {
  TestWorld w;
  std::vector<std::uint64_t> frames;
  w.engine.StartTask(Ticker(frames, 3));
  // The body runs inside StartTask up to its first wait, so frame 0 is recorded before any step.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{0}));
  w.Frames(3);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 2}));
  // The third frame only resumes the task to leave its loop, which ends it.
  EXPECT_EQ(w.engine.Tasks().PendingCount(), 0u);
}

TEST(Tasks, TimedWaitsWakeByDueTimeThenOrder) {
  TestWorld w;
  std::vector<int> out;
  w.engine.StartTask(After(1.0, out, 1));
  w.engine.StartTask(After(0.5, out, 2));
  w.engine.StartTask(After(0.5, out, 3));
  w.engine.Step(2'000'000);  // one long frame crosses all three
  // Both 0.5 s waits come before the 1.0 s one, and between equals the first started wakes first.
  EXPECT_EQ(out, (std::vector<int>{2, 3, 1}));
}

TEST(Tasks, WakesExactlyWhenItsTimeHasPassed) {
  TestWorld w;
  std::vector<int> out;
  w.engine.StartTask(After(0.5, out, 1));
  w.Seconds(0.49);
  EXPECT_TRUE(out.empty());
  w.Seconds(0.01);
  EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST(Tasks, TaskOfADeadOwnerIsDroppedUnrun) {
  TestWorld w;
  std::vector<int> out;
  Node& owner = w.Make("Owner");
  w.engine.StartTask(After(0.1, out, 1), owner.Id());
  w.scene().Destroy(owner);
  w.Seconds(1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(w.engine.Tasks().PendingCount(), 0u);
}

TEST(Tasks, UnscaledWaitIgnoresTimeScale) {
  TestWorld w;
  std::vector<int> out;
  w.engine.SetTimeScale(0);
  // The vector is a parameter, not a capture: the closure dies with this statement, while the
  // coroutine keeps its parameters across the wait.
  w.engine.StartTask([](std::vector<int>& o) -> Task {
    co_await WaitSeconds{0.5, true};
    o.push_back(7);
  }(out));
  w.engine.StartTask(After(0.5, out, 1));
  w.Seconds(0.5);
  EXPECT_EQ(out, (std::vector<int>{7}));
  EXPECT_DOUBLE_EQ(w.engine.Time().Seconds(), 0);
}

TEST(Tasks, WaitsBeyondTheEnginesRangeAreClamped) {
  TestWorld w;
  std::vector<int> out;
  w.engine.StartTask(After(1e300, out, 1));
  w.engine.StartTask(After(std::numeric_limits<double>::infinity(), out, 2));
  w.engine.StartTask(After(std::numeric_limits<double>::quiet_NaN(), out, 3));
  w.Frames(2);
  EXPECT_EQ(out, (std::vector<int>{3}));  // no time at all; the others wait the longest time
  EXPECT_EQ(ToMicros(1e300), ToMicros(kMaxSeconds));
  EXPECT_EQ(ToMicros(-1e300), -ToMicros(kMaxSeconds));
}
