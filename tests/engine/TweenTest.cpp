/*
 * Runs tweens on a TestWorld's simulated clock and checks the values they write, when their
 * callbacks run and how many stay active. A typical test starts tweens, advances time with
 * Seconds, Frames or engine.Step, and compares the result with a value worked out from the easing
 * curve. The tweens functions are given no engine, and each test that uses them creates its
 * TestWorld first. Linear easing is set wherever a halfway value should be plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/NodeTweens.h"
#include "engine/ui/WidgetTweens.h"
#include "tests/Misuse.h"
#include "tests/TestWorld.h"

using namespace engine;

namespace {
// A float the tweens can drive, with accessors.
struct Box {
  float value = 0;
  // Both lambdas keep this, so the Box must stay alive and at the same address for as long as the
  // tween may run.
  TweenRef To(float end, double seconds) {
    return tweens::FloatTo([this] { return value; }, [this](float v) { value = v; }, end, seconds);
  }
};
}  // namespace

TEST(Tween, NoFrameIsDroppedAtTheStartAndItEndsOnTime) {
  TestWorld w;
  Box box;
  bool done = false;
  box.To(10, 1.0).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  w.Seconds(0.5);
  EXPECT_NEAR(box.value, 5, 1e-4);
  // At 0.99 s the tween must still be running; the last hundredth completes it.
  w.Seconds(0.49);
  EXPECT_FALSE(done);
  w.Seconds(0.01);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(box.value, 10);
  EXPECT_EQ(w.engine.Tweens().ActiveCount(), 0u);
}

TEST(Tween, ADefaultTweenEasesOutQuad) {
  TestWorld w;
  Box box;
  box.To(1, 1.0);
  w.Seconds(0.5);
  // Out-quad is 1 - (1 - t)², so halfway through it gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(box.value, 0.75, 1e-4);
}

TEST(Tween, EasingEndpointsAndBackOvershoot) {
  // Walks the enum by number, so the eases to be checked must lie between Linear and InOutBounce
  // without gaps.
  for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(Ease(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(Ease(e), 1), 1) << e;
  }
  // Back-out overshoots past 1 before settling; back-in dips below 0.
  float peak = 0, dip = 0;
  for (int i = 1; i < 100; ++i) {
    peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
    dip = std::min(dip, Evaluate(Ease::InBack, i / 100.f));
  }
  EXPECT_NEAR(peak, 1.1, 0.01);  // the 1.70158 overshoot peaks 10 % past
  EXPECT_NEAR(dip, -0.1, 0.01);
}

TEST(Tween, LeftoverTimeFlowsIntoTheNextSequenceStep) {
  TestWorld w;
  Box box;
  std::vector<std::string> order;
  auto seq = tweens::Sequence();
  seq.Append(box.To(1, 0.25).SetEase(Ease::Linear))
      .AppendCallback([&] { order.push_back("between@" + std::to_string(box.value)); })
      .Append(box.To(2, 0.25).SetEase(Ease::Linear))
      .OnComplete([&] { order.push_back("done"); });
  w.engine.Step(300'000);  // one 0.3 s frame: the first step ends, 0.05 s goes on
  // The 0.05 s left over is a fifth of the second step, which starts from the 1 the first step
  // reached and not from the 0 the box held when the tween was made: 1 + 0.2 = 1.2.
  EXPECT_NEAR(box.value, 1.2, 1e-4);
  ASSERT_EQ(order.size(), 1u);
  // The callback sees exactly 1, so the first step's end value is written before it runs, and the
  // second step has not moved the box yet.
  EXPECT_EQ(order[0], "between@1.000000");
  w.engine.Step(200'000);
  EXPECT_FLOAT_EQ(box.value, 2);
  EXPECT_EQ(order.back(), "done");
}

TEST(Tween, SequenceJoinInsertAndInterval) {
  TestWorld w;
  Box a, b, c;
  std::vector<double> calls;
  auto seq = tweens::Sequence();
  // The timeline: a runs from 0 to 1 s, b joins it at 0 and ends at 0.5, and the interval
  // stretches the end to 1.5, where the appended callback sits. The inserted steps, c from 0.25 to
  // 0.75 and a callback at 0.1, fall inside that span and leave the duration alone.
  seq.Append(a.To(1, 1).SetEase(Ease::Linear))
      .Join(b.To(1, 0.5).SetEase(Ease::Linear))
      .AppendInterval(0.5)
      .AppendCallback([&] { calls.push_back(w.engine.Time().Seconds()); })
      .Insert(0.25, c.To(1, 0.5).SetEase(Ease::Linear))
      .InsertCallback(0.1, [&] { calls.push_back(w.engine.Time().Seconds()); });
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
  w.Seconds(0.5);
  EXPECT_NEAR(a.value, 0.5, 1e-4);
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_NEAR(c.value, 0.5, 1e-4);
  w.Seconds(1.0);
  ASSERT_EQ(calls.size(), 2u);
  // A callback runs in the frame that passes its time, so the clock it reads may be up to a frame
  // off.
  EXPECT_NEAR(calls[0], 0.1, 1.0 / 60);
  EXPECT_DOUBLE_EQ(calls[1], 1.5);
}

TEST(Tween, KillByIdWithAndWithoutCompleting) {
  TestWorld w;
  Box kept, completed;
  int completions = 0;
  kept.To(10, 1).SetId(7).OnComplete([&] { ++completions; });
  completed.To(10, 1).SetId(8).OnComplete([&] { ++completions; });
  w.Seconds(0.5);
  const float halfway = kept.value;
  // Kill returns how many tweens it ended. Without completing, the value stays where it was and
  // OnComplete is not called; with it, the value jumps to the end and OnComplete runs.
  EXPECT_EQ(tweens::Kill(7, false), 1);
  EXPECT_EQ(tweens::Kill(8, true), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(completed.value, 10);
  w.Seconds(1);
  EXPECT_FLOAT_EQ(kept.value, halfway);
  EXPECT_EQ(tweens::Kill(7), 0);
}

TEST(Tween, IncrementalLoopKeepsTurningFromWhereItEnded) {
  TestWorld w;
  Node& wheel = w.Make("Wheel");
  tweens::RotateBy(wheel, -20, 0.75).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetId(TagOf(wheel));
  w.Seconds(1.5);
  // Two whole loops of 0.75 s at -20 degrees each; half a loop more adds -10. The angle is not
  // wrapped, so a hundred further loops bring it to -2050.
  EXPECT_NEAR(wheel.LocalRotation(), -40, 1e-3);
  w.Seconds(0.375);
  EXPECT_NEAR(wheel.LocalRotation(), -50, 1e-3);
  w.Seconds(75);  // a hundred loops later
  EXPECT_NEAR(wheel.LocalRotation(), -2050, 0.05);
  // Completing a tween that loops forever just stops it where it stands.
  tweens::Kill(TagOf(wheel), true);
  const float stopped = wheel.LocalRotation();
  w.Seconds(1);
  EXPECT_FLOAT_EQ(wheel.LocalRotation(), stopped);
}

TEST(Tween, RestartYoyoAndIncrementalLoops) {
  TestWorld w;
  Box restart, yoyo, incremental;
  restart.To(1, 1).SetEase(Ease::Linear).SetLoops(3);
  yoyo.To(1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  incremental.To(1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  w.Seconds(1.25);
  // 1.25 s is a quarter into the second loop: Restart is at 0.25 again, Yoyo is on its way back at
  // 1 - 0.25, and Incremental adds to the first loop's 1.
  EXPECT_NEAR(restart.value, 0.25, 1e-4);
  EXPECT_NEAR(yoyo.value, 0.75, 1e-4);
  EXPECT_NEAR(incremental.value, 1.25, 1e-4);
  w.Seconds(5);
  EXPECT_FLOAT_EQ(restart.value, 1);
  // An even number of yoyo loops ends back at the start value.
  EXPECT_FLOAT_EQ(yoyo.value, 0);
  EXPECT_FLOAT_EQ(incremental.value, 3);
}

TEST(Tween, AbsoluteRotationModes) {
  TestWorld w;
  Node& shortWay = w.Make("Short");
  Node& fullWay = w.Make("Full");
  shortWay.SetLocalRotation(10);
  fullWay.SetLocalRotation(10);
  tweens::Rotate(shortWay, 350, 1).SetEase(Ease::Linear);
  tweens::Rotate(fullWay, -700, 1, RotateMode::FullTravel).SetEase(Ease::Linear);
  w.Seconds(0.5);
  EXPECT_NEAR(shortWay.LocalRotation(), 0, 1e-3);  // 10 -> -10 the short way
  // FullTravel takes the number as it is: from 10 to -700 is 710 degrees, and half of that leaves
  // 10 - 355 = -345.
  EXPECT_NEAR(fullWay.LocalRotation(), -345, 1e-3);
  w.Seconds(0.5);
  EXPECT_NEAR(shortWay.LocalRotation(), -10, 1e-3);
  EXPECT_NEAR(fullWay.LocalRotation(), -700, 1e-3);
}

TEST(Tween, DestroyedTargetEndsSilently) {
  TestWorld w;
  Node& tile = w.Make("Tile");
  bool completed = false;
  tweens::Move(tile, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
  auto seq = tweens::Sequence();
  bool callbackRan = false;
  seq.Append(tweens::Scale(tile, 2, 0.5)).AppendCallback([&] { callbackRan = true; });
  w.Seconds(0.2);
  // Both the move and the sequence's scale step are under way at this point.
  w.scene().Destroy(tile);
  w.Seconds(2);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(callbackRan);  // the rest of the timeline still plays
  EXPECT_EQ(w.engine.Tweens().ActiveCount(), 0u);
}

TEST(Tween, UnscaledTweenRunsWhileTimeIsStopped) {
  TestWorld w;
  Box scaled, unscaled;
  w.engine.SetTimeScale(0);
  scaled.To(1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, so it advances although the time scale is 0.
  unscaled.To(1, 1).SetEase(Ease::Linear).SetUpdate(true);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_NEAR(unscaled.value, 0.5, 1e-4);
}

TEST(Tween, ShakeReturnsHomeAndStaysWithinStrength) {
  TestWorld w;
  Node& n = w.Make("N");
  n.SetLocalPosition({1, 1, 0});
  tweens::ShakePosition(n, 0.5, 0.2f, 20);
  float farthest = 0;
  // Thirty frames cover the 0.5 s of the shake. Looking at each one catches the farthest offset,
  // which must be more than a token movement; after the last, the position must equal home
  // exactly.
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    const Vec3 p = n.LocalPosition();
    farthest = std::max(farthest, std::hypot(p.x - 1, p.y - 1));
  }
  EXPECT_GT(farthest, 0.05f);
  EXPECT_LE(farthest, 0.2f + 1e-4f);
  EXPECT_EQ(n.LocalPosition(), (Vec3{1, 1, 0}));
}

TEST(Tween, RefsToFinishedTweensDoNothing) {
  TestWorld w;
  Box a, b;
  TweenRef first = a.To(1, 0.1);
  w.Seconds(0.2);
  EXPECT_FALSE(first.IsActive());
  TweenRef second = b.To(1, 1).SetEase(Ease::Linear);  // likely reuses the pooled slot
  // Neither call may reach b's tween, even if it now sits in the same slot: completing it would
  // set b to 1, and OutBack would be past 1 at halfway instead of at 0.5.
  first.Kill(true);
  first.SetEase(Ease::OutBack);
  w.Seconds(0.5);
  EXPECT_NEAR(b.value, 0.5, 1e-4);
  EXPECT_TRUE(second.IsActive());
}

TEST(Tween, ReservedPoolsDoNotGrowWithinCapacity) {
  TestWorld w;
  auto& manager = w.engine.Tweens();
  manager.Reserve(1000, 500);
  // Sized before any tween starts, because each tween keeps a pointer to its Box and a growing
  // vector would move them.
  std::vector<Box> boxes(1000);
  for (auto& box : boxes) box.To(1, 1);
  for (int i = 0; i < 500; ++i) tweens::Sequence().AppendInterval(1);
  // Capacity(false) counts the tween pool and Capacity(true) the sequence pool; both are filled
  // exactly to what was reserved.
  EXPECT_EQ(manager.Capacity(false), 1000u);
  EXPECT_EQ(manager.Capacity(true), 500u);
  w.Seconds(1);
  EXPECT_EQ(manager.ActiveCount(), 0u);
  for (auto& box : boxes) EXPECT_FLOAT_EQ(box.value, 1);
}

TEST(Tween, CallbacksMayStartAndKillTweensMidUpdate) {
  TestWorld w;
  Box a, b;
  // This runs inside the manager's update, where it adds one tween and removes another. Id 3 is
  // looked up only when the callback runs, so c may be started later in the test.
  a.To(1, 0.1).SetId(1).OnComplete([&] {
    b.To(5, 0.1).SetId(2).SetEase(Ease::Linear);
    tweens::Kill(3);
  });
  Box c;
  c.To(1, 10).SetId(3);
  w.Seconds(0.1);
  EXPECT_EQ(w.engine.Tweens().ActiveCount(), 1u);  // only b
  w.Seconds(0.1);
  EXPECT_FLOAT_EQ(b.value, 5);
}

TEST(Tween, WidgetPropertiesFadeColourAndFill) {
  TestWorld w;
  Node& n = w.Make("Tile");
  auto& sprite = n.AddComponent<SpriteRenderer>();
  auto& group = n.AddComponent<CanvasGroup>();
  auto& image = n.AddComponent<Image>();
  tweens::ColorTo(sprite, {0.5f, 0.5f, 0.5f, 1}, 0.075).SetEase(Ease::Linear);
  tweens::Fade(group, 0, 0.3);
  tweens::Fill(image, 0.25f, 1).SetEase(Ease::Linear);
  w.Seconds(0.3);
  EXPECT_EQ(sprite.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(group.alpha, 0);
  // The fill amount starts at 1 and loses 0.75 over a second, so 0.3 s in it is 0.775. This tween
  // is still running when the node is destroyed below.
  EXPECT_NEAR(image.fillAmount, 1 - 0.75f * 0.3f, 1e-4);
  // A destroyed widget's tweens end without touching it.
  tweens::Fade(sprite, 0, 1);
  w.scene().Destroy(n);
  w.Seconds(1);
  EXPECT_EQ(w.engine.Tweens().ActiveCount(), 0u);
}

// A step that cannot join says why, and the sequence stays as it was.
TEST(Tween, ATweenThatCannotJoinASequenceSaysWhy) {
  TestWorld w;
  Box box;
  auto started = box.To(1, 1);
  // Lets the tween take its first frames, after which it can no longer become a step. The fresh
  // one below is appended before any time passes.
  w.Seconds(0.1);
  auto seq = tweens::Sequence();
  EXPECT_MISUSE(seq.Append(started), "this tween has started");
  auto fresh = box.To(2, 1);
  seq.Append(fresh);
  // seq already holds this tween, so a second sequence may not take it as well.
  EXPECT_MISUSE(tweens::Sequence().Append(fresh), "a step of a sequence already");
  EXPECT_MISUSE(seq.Append(seq), "a sequence cannot be a step of itself");
}
