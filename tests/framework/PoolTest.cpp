/*
 * Covers the node pools and the small timed behaviours used with them. A MonoPoolMgr makes one
 * pool per template name, each with one copy ready; Spawn lends the copy that has been free
 * longest or makes a new one, and DeSpawn takes it back at once or after a delay. The tests step
 * the world's clock to just before and just after a due time. They also check that a copy is never
 * lent twice and that old timers do not reach into a later loan.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Triggers.h"
#include "framework/app/GameApp.h"
#include "framework/pool/MonoPool.h"
#include "tests/TestWorld.h"

using namespace orv;

namespace {
engine::NodeTemplate Named(const char* name, engine::Vec3 at = {}) {
  engine::NodeTemplate t;
  t.name = name;
  t.position = at;
  return t;
}

struct PoolWorld : TestWorld {
  PoolWorld() : tile(Named("TileItem", {5, 5, 0})), tile2(Named("TileItem")), blast(Named("FxTileBlast")) {
    Make("GameApp").AddComponent<GameApp>();
    // The null entry and the second "TileItem" are there on purpose: both must be passed over
    // without losing the pools around them.
    pools = &Make("Pools").AddComponent<MonoPoolMgr>(std::vector<const engine::NodeTemplate*>{&tile, nullptr, &tile2, &blast});
  }
  engine::NodeTemplate tile, tile2, blast;
  MonoPoolMgr* pools;
};
}  // namespace

TEST(Pool, SpawnsTheFreeCopyThenMakesNewOnesWithTheExactName) {
  PoolWorld w;
  MonoPoolItem* tiles = w.pools->Pool("TileItem");
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->FreeCount(), 1u);  // pre-warmed, one copy; the duplicate name was skipped
  Node* first = w.pools->Spawn("TileItem");
  Node* second = w.pools->Spawn("TileItem");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(second->Name(), "TileItem");
  EXPECT_EQ(second->Position(), (engine::Vec3{0, 0, 0}));  // new copies start at the origin
  EXPECT_EQ(w.pools->Spawn("NoSuchPool"), nullptr);
}

TEST(Pool, ReusesOldestFirst) {
  PoolWorld w;
  Node* a = w.pools->Spawn("FxTileBlast");
  Node* b = w.pools->Spawn("FxTileBlast");
  // Free copies queue up: a is given back first, so it goes out first.
  w.pools->DeSpawn(*a, 0);
  w.pools->DeSpawn(*b, 0);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(w.pools->Spawn("FxTileBlast"), a);
  EXPECT_EQ(w.pools->Spawn("FxTileBlast"), b);
}

TEST(Pool, DespawningANodeOfNoPoolDestroysItAfterTheDelay) {
  PoolWorld w;
  Node& stray = w.Make("Stray");
  engine::NodeHandle h(stray);
  w.pools->DeSpawn(stray, 0.5f);
  w.Seconds(0.49);
  EXPECT_TRUE(h);
  w.Seconds(0.02);
  EXPECT_FALSE(h);
}

TEST(Pool, DeSpawnComponentReturnsTheCopyAfterEachSpawn) {
  TestWorld w;
  w.Make("GameApp").AddComponent<GameApp>();
  engine::NodeTemplate fx = Named("FxTileBlast");
  // The timer starts anew with each spawn. Here the first would fire at 1 s and the second at 1.5
  // s, so the copy must be active at 1.1 s and back in the pool at 1.6 s.
  fx.components.push_back([](Node& n) { n.AddComponent<MonoDeSpawn>().delay = 1; });
  auto& pools = w.Make("Pools").AddComponent<MonoPoolMgr>(std::vector<const engine::NodeTemplate*>{&fx});
  Node* a = pools.Spawn("FxTileBlast");
  w.Seconds(0.5);
  pools.DeSpawn(*a, 0);  // given back early...
  EXPECT_EQ(pools.Spawn("FxTileBlast"), a);  // ...and out again at 0.5 s
  w.Seconds(0.6);
  EXPECT_TRUE(a->ActiveSelf());  // the first timer (due at 1 s) no longer counts
  w.Seconds(0.5);
  EXPECT_FALSE(a->ActiveSelf());  // its own timer, 1 s after the second spawn
  EXPECT_EQ(pools.Pool("FxTileBlast")->FreeCount(), 1u);
}

TEST(SmallBehaviours, ActiveDestroyAndRotate) {
  PoolWorld w;
  Node& flash = w.Make("Flash");
  // Kept inactive while the component is added, so that delay is set before the node wakes and the
  // wait begins.
  flash.SetActive(false);
  auto& active = flash.AddComponent<MonoActive>();
  active.delay = 0.3f;
  flash.SetActive(true);
  Node& puff = w.Make("Puff");
  puff.SetActive(false);
  puff.AddComponent<MonoDestroy>().time = 0.5f;
  puff.SetActive(true);
  engine::NodeHandle puffHandle(puff);
  Node& burst = w.Make("Burst");
  burst.AddComponent<MonoRotate>().speed = -200;
  w.Seconds(0.31);
  EXPECT_FALSE(flash.ActiveSelf());
  w.Seconds(0.3);
  EXPECT_FALSE(puffHandle);
  // 0.31 + 0.3 = 0.61 s at -200 per second is -122; the tolerance allows for time passing in whole
  // frames.
  EXPECT_NEAR(burst.LocalRotation(), -200 * 0.61, 0.5);
}

TEST(SmallBehaviours, ARotationForSomeSecondsSlowsToAStopAndTurnsAgainWhenEnabledAgain) {
  PoolWorld w;
  Node& light = w.Make("Light");
  auto& rotate = light.AddComponent<MonoRotate>();
  // Three seconds at full speed give -90, and the last one, slowing from 30 to 0, adds -15.
  // Enabling the node again starts a new run from -105, so one more second ends at -135.
  rotate.speed = -30, rotate.seconds = 4;
  w.Seconds(3);
  EXPECT_NEAR(light.LocalRotation(), -90, 0.5);  // full speed until its last second
  w.Seconds(1.5);
  EXPECT_NEAR(light.LocalRotation(), -105, 0.5);  // and half of it, on average, over that second
  w.Seconds(5);
  EXPECT_NEAR(light.LocalRotation(), -105, 0.5);
  EXPECT_FALSE(w.engine.Schedule().WantsNow());
  light.SetActive(false);
  light.SetActive(true);
  w.Seconds(1);
  EXPECT_NEAR(light.LocalRotation(), -135, 0.5);
}

TEST(Pool, ACopyGivenBackHasNoOverlaps) {
  TestWorld w;
  w.Make("GameApp").AddComponent<GameApp>();
  engine::NodeTemplate tile = Named("TileItem");
  tile.components.push_back([](Node& n) { n.AddComponent<engine::BoxTrigger2D>().size = {0.7f, 0.7f}; });
  auto& pools = w.Make("Pools").AddComponent<MonoPoolMgr>(std::vector<const engine::NodeTemplate*>{&tile});
  Node* low = pools.Spawn("TileItem");
  Node* high = pools.Spawn("TileItem");
  // The boxes are 0.7 wide and their centres 0.3 apart on each axis, so they overlap. Giving one
  // back must clear the count on both sides at once, without waiting for a frame.
  high->SetPosition({0.3f, 0.3f, 0});
  w.Frames(1);
  auto* lowBox = low->GetComponent<engine::BoxTrigger2D>();
  EXPECT_EQ(lowBox->OverlapCount(), 1);
  pools.DeSpawn(*high, 0);
  EXPECT_EQ(lowBox->OverlapCount(), 0);
  EXPECT_EQ(high->GetComponent<engine::BoxTrigger2D>()->OverlapCount(), 0);
  // Out again where it was: the overlap starts again with the next step.
  EXPECT_EQ(pools.Spawn("TileItem"), high);
  w.Frames(1);
  EXPECT_EQ(lowBox->OverlapCount(), 1);
}

TEST(Pool, ASecondReturnOfOneCopyIsRefused) {
  struct Case {
    float first, second;
  };
  // Covers both returns at once, both delayed, and each mix. A return still waiting for its delay
  // already counts, so the second is refused with one error in all four cases. Had the copy been
  // queued twice, the two spawns below would hand out the same node.
  for (const Case c : {Case{0, 0}, Case{0.5f, 0}, Case{0.5f, 0.5f}, Case{0, 0.5f}}) {
    PoolWorld w;
    engine::LogCapture log;
    Node* a = w.pools->Spawn("FxTileBlast");
    w.pools->DeSpawn(*a, c.first);
    w.pools->DeSpawn(*a, c.second);
    w.Seconds(1);
    EXPECT_EQ(log.ErrorCount(), 1) << c.first << " then " << c.second;
    EXPECT_EQ(w.pools->Pool("FxTileBlast")->FreeCount(), 1u) << c.first << " then " << c.second;
    // One owner each.
    EXPECT_NE(w.pools->Spawn("FxTileBlast"), w.pools->Spawn("FxTileBlast"));
  }
}

TEST(Pool, AReturnWaitsForItsDelay) {
  PoolWorld w;
  Node* a = w.pools->Spawn("FxTileBlast");
  Node& board = w.Make("Board");
  a->SetParent(&board);
  // Until the delay is over the copy stays active under its parent and is not counted as free, so
  // it cannot be lent to someone else.
  w.pools->DeSpawn(*a, 0.5f);
  w.Seconds(0.49);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), &board);
  EXPECT_EQ(w.pools->Pool("FxTileBlast")->FreeCount(), 0u);
  w.Seconds(0.02);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(w.pools->Spawn("FxTileBlast"), a);
}

namespace {
// Where its node was each time it woke.
struct WakePlace : engine::Component {
  std::vector<engine::Vec3> seen;
  void OnEnable() override { seen.push_back(GetNode().Position()); }
};
}  // namespace

TEST(Pool, LentCopiesAreActivePreWarmedAtTheTemplatePlaceNewOnesAtTheOrigin) {
  for (const bool templateActive : {true, false}) {
    TestWorld w;
    w.Make("GameApp").AddComponent<GameApp>();
    engine::NodeTemplate tile = Named("TileItem", {5, 5, 0});
    tile.active = templateActive;
    tile.components.push_back([](Node& n) { n.AddComponent<WakePlace>(); });
    Node& mgr = w.Make("Pools");
    // Had the holder's place been added, the pre-warmed copy would stand at {6, 7, 0} and the new
    // one at {1, 2, 0}.
    mgr.SetPosition({1, 2, 0});  // the holder is away from the origin
    auto& pools = mgr.AddComponent<MonoPoolMgr>(std::vector<const engine::NodeTemplate*>{&tile});
    Node* warm = pools.Spawn("TileItem");
    Node* made = pools.Spawn("TileItem");
    ASSERT_TRUE(warm && made);
    EXPECT_TRUE(warm->ActiveSelf()) << templateActive;
    EXPECT_EQ(warm->Position(), (engine::Vec3{5, 5, 0})) << templateActive;
    EXPECT_TRUE(made->ActiveSelf()) << templateActive;
    EXPECT_EQ(made->Position(), (engine::Vec3{0, 0, 0})) << templateActive;
    // One wake, already at the origin: a new copy is put in place before it is activated, so its
    // components never see another position.
    const auto& woke = made->GetComponent<WakePlace>()->seen;
    ASSERT_EQ(woke.size(), 1u) << templateActive;
    EXPECT_EQ(woke[0], (engine::Vec3{0, 0, 0})) << templateActive;
  }
}

TEST(Pool, AMissingPoolIsSaidOnceForAllItsSpawns) {
  // A board of a damaged tile template asks for every tile in turn.
  PoolWorld w;
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.pools->Spawn("TileGone"), nullptr);
  EXPECT_EQ(w.pools->Spawn("FxGone"), nullptr);
  // One error for each missing name, not for each call: four spawns, two names.
  EXPECT_EQ(log.ErrorCount(), 2);
}
