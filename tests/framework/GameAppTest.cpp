/*
 * Covers GameApp, which sets up its engine and runs deferred calls, and the MonoSingleton lookup.
 * Tests post calls and then step the world's clock, since deferred work runs only as frames pass.
 * Ins is shared between worlds, so one test keeps two engines alive to show that GameApp serves
 * its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "framework/app/GameApp.h"
#include "framework/app/MonoSingleton.h"
#include "tests/TestWorld.h"

using namespace orv;

namespace {
struct AppWorld : TestWorld {
  AppWorld() : app(Make("GameApp").AddComponent<GameApp>()) {}
  GameApp& app;
};

class Sample : public MonoSingleton<Sample> {};
}  // namespace

TEST(GameApp, SetsInsKeepsScreenAwakeAndReservesTweens) {
  AppWorld w;
  EXPECT_EQ(GameApp::Ins(), &w.app);
  EXPECT_TRUE(w.engine.Screen().keepAwake);
  w.Frames(1);
  EXPECT_EQ(w.engine.Tweens().Capacity(false), 1000u);
  EXPECT_EQ(w.engine.Tweens().Capacity(true), 500u);
}

TEST(GameApp, ServesTheEngineItLivesInNotTheLatest) {
  AppWorld w;
  // Made second, so anything that went by the newest engine would reserve tweens here.
  TestWorld later;
  w.Frames(1);
  EXPECT_EQ(w.engine.Tweens().Capacity(false), 1000u);
  EXPECT_NE(later.engine.Tweens().Capacity(false), 1000u);
}

TEST(GameApp, PostDelayedNeverRunsInsideTheCall) {
  AppWorld w;
  int runs = 0;
  w.app.PostDelayed(0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  w.Frames(1);
  EXPECT_EQ(runs, 1);
}

TEST(GameApp, DeferredCallsRunInDueOrderFifoAndEachTime) {
  AppWorld w;
  std::vector<int> order;
  auto push = [&](int v) { return [&order, v] { order.push_back(v); }; };
  w.app.PostDelayed(1.0f, push(1));
  w.app.PostDelayed(0.5f, push(2));
  // Post takes the call first and the delay second, and shares one order with PostDelayed.
  w.app.Post(push(3), 0.5f);
  const Action same = push(4);
  w.app.PostDelayed(0.5f, same);
  w.app.PostDelayed(0.5f, same);
  // Four calls are due at 0.5 s; they must wait through 0.49 and run with the next 0.01, in the
  // order posted.
  w.Seconds(0.49);
  EXPECT_TRUE(order.empty());
  w.Seconds(0.01);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 4}));
  w.Seconds(0.5);
  EXPECT_EQ(order.back(), 1);
}

TEST(GameApp, ADeferredCallMayPostAnother) {
  AppWorld w;
  std::vector<double> at;
  // Both delays are 0, so only the frame boundary separates the two recorded times.
  w.app.PostDelayed(0, [&] {
    at.push_back(w.engine.Time().Seconds());
    w.app.PostDelayed(0, [&] { at.push_back(w.engine.Time().Seconds()); });
  });
  w.Frames(3);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_LT(at[0], at[1]);  // the inner one waits for the next frame
}

TEST(GameApp, LogsFocusChanges) {
  AppWorld w;
  w.Frames(1);
  engine::LogCapture log;
  w.engine.SetFocus(false);
  w.engine.SetFocus(true);
  EXPECT_TRUE(log.Contains("OnApplicationFocus False\nOnApplicationFocus True\n"));
}

TEST(GameApp, DestroyDetachesAtOnce) {
  AppWorld w;
  engine::Node& parent = w.Make("P");
  engine::Node& child = w.Make("C", &parent);
  GameApp::Destroy(child);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(MonoSingleton, InsIsTheLatestCreatedAndNullOnceDestroyed) {
  TestWorld w;
  auto& first = w.Make("A").AddComponent<Sample>();
  EXPECT_EQ(Sample::Ins(), &first);
  engine::Node& second = w.Make("B");
  auto& two = second.AddComponent<Sample>();
  EXPECT_EQ(Sample::Ins(), &two);
  // The first Sample is still alive, but Ins doesn't fall back to it.
  w.scene().Destroy(second);
  EXPECT_EQ(Sample::Ins(), nullptr);
}
