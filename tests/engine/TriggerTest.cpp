/*
 * Drives 2D box triggers through whole engine frames and checks the enter and exit callbacks that
 * reach the components beside them. Each test builds nodes in a fresh world, steps it so that
 * overlaps are worked out, then reads a running count per node, enters minus exits, which equals
 * the boxes overlapped now. Moves and switching on show up after a frame, while switching off is
 * checked before one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Triggers.h"
#include "tests/TestWorld.h"

using namespace engine;

namespace {
// Counts what a tile's coverage sensor hears.
class Sensor : public Component, public ITriggerHandler {
 public:
  int count = 0;
  // Keeps the order of calls, since the count alone cannot tell an enter followed by an exit from
  // no call at all.
  std::vector<std::string> log;
  void OnTriggerEnter2D(BoxTrigger2D& other) override {
    ++count;
    log.push_back("+" + other.GetNode().Name());
  }
  void OnTriggerExit2D(BoxTrigger2D& other) override {
    --count;
    log.push_back("-" + other.GetNode().Name());
  }
};

struct Boxes : TestWorld {
  Node& Box(const char* name, Vec2 at) {
    Node& n = Make(name);
    n.SetPosition({at.x, at.y, 0});
    // Two of these boxes overlap when their positions differ by less than 0.7 on both axes.
    n.AddComponent<BoxTrigger2D>().size = {0.7f, 0.7f};
    n.AddComponent<Sensor>();
    return n;
  }
  // Dereferences the sensor without a check, so pass only nodes made by Box.
  static int Count(Node& n) { return n.GetComponent<Sensor>()->count; }
};
}  // namespace

TEST(Triggers, OverlapsBeginAndEndAsBoxesMove) {
  Boxes w;
  Node& low = w.Box("Low", {0, 0});
  Node& high = w.Box("High", {0.35f, 0.35f});
  Node& far = w.Box("Far", {3, 0});
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(low), 1);
  EXPECT_EQ(Boxes::Count(high), 1);
  EXPECT_EQ(Boxes::Count(far), 0);
  high.SetPosition({2.8f, 0, 0});  // slides over to Far
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(low), 0);
  EXPECT_EQ(Boxes::Count(far), 1);
  EXPECT_EQ(low.GetComponent<Sensor>()->log, (std::vector<std::string>{"+High", "-High"}));
  // Edges that only touch do not overlap.
  high.SetPosition({0.7f, 0, 0});
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(low), 0);
}

TEST(Triggers, SwitchingOffEndsBothSidesAtOnceAndOnStartsNextStep) {
  Boxes w;
  Node& low = w.Box("Low", {0, 0});
  Node& tapped = w.Box("Tapped", {0.3f, 0});
  Node& parent = w.Make("Layer");
  Node& child = w.Box("Child", {-0.3f, 0});
  child.SetParent(&parent);
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(low), 2);
  tapped.GetComponent<BoxTrigger2D>()->SetEnabled(false);
  EXPECT_EQ(Boxes::Count(low), 1);  // at once, before any step
  parent.SetActive(false);          // a parent switched off takes its children's boxes along
  EXPECT_EQ(Boxes::Count(low), 0);
  tapped.GetComponent<BoxTrigger2D>()->SetEnabled(true);
  parent.SetActive(true);
  // Still 0: a box switched on again is matched with its neighbours in the next step, not inside
  // the setter.
  EXPECT_EQ(Boxes::Count(low), 0);
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(low), 2);
}

TEST(Triggers, IdleBoxesCostNothing) {
  Boxes w;
  // A pitch of 0.74 leaves a gap of 0.04 between the 0.7 wide tiles, so none of them overlap.
  for (int i = 0; i < 50; ++i) w.Box("Tile", {float(i % 10) * 0.74f, float(i / 10) * 0.74f});
  w.Frames(1);
  EXPECT_EQ(w.engine.Triggers().ChangedLastStep(), 50u);
  w.Frames(1);
  EXPECT_EQ(w.engine.Triggers().ChangedLastStep(), 0u);
  Node& mover = w.Box("Mover", {0, 0});
  // This frame uses up the mover's own first-step change, so the next one counts only its move.
  w.Frames(1);
  mover.SetPosition({0.37f, 0.37f, 0});
  w.Frames(1);
  EXPECT_EQ(w.engine.Triggers().ChangedLastStep(), 1u);
}

TEST(Triggers, BoxTooBigForTheGridStillOverlapsAndTakesNoCells) {
  Boxes w;
  Node& small = w.Box("Small", {5, 5});
  Node& huge = w.Box("Huge", {0, 0});
  huge.SetLocalScale({30000, 30000, 1});  // hundreds of millions of cells
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(small), 1);
  EXPECT_EQ(Boxes::Count(huge), 1);
  EXPECT_LE(w.engine.Triggers().CellCount(), 4u);
  // The huge box is 0.7 * 30000 = 21000 wide and reaches 10500 from its centre.
  small.SetPosition({20000, 0, 0});  // out of it
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(huge), 0);
  huge.SetLocalScale({1, 1, 1});  // back on the grid
  small.SetPosition({0.3f, 0, 0});
  w.Frames(1);
  EXPECT_EQ(Boxes::Count(huge), 1);
}

TEST(Triggers, BoxNotFiniteOrFarOutOverlapsNothingAndSaysSoOnce) {
  struct Case {
    const char* name;
    Vec2 size, offset;
    float scale;
  };
  const float inf = INFINITY;
  for (const Case& c : {Case{"nan size", {NAN, 1}, {}, 1}, Case{"infinite size", {inf, inf}, {}, 1},
                        Case{"far offset", {1, 1}, {1e30f, 0}, 1}, Case{"huge scale", {1, 1}, {}, 1e30f},
                        Case{"infinite scale", {1, 1}, {}, inf}}) {
    Boxes w;
    Node& low = w.Box("Low", {0, 0});
    // Both boxes sit at the origin, where two ordinary ones would each count 1.
    Node& bad = w.Box("Bad", {0, 0});
    auto* t = bad.GetComponent<BoxTrigger2D>();
    LogCapture log;
    t->size = c.size, t->offset = c.offset;
    bad.SetLocalScale({c.scale, c.scale, 1});
    w.Frames(1);
    // The fresh change makes a second report possible; one report per change would bring the error
    // count to 2.
    t->size.y += 1;  // changed again, still out
    w.Frames(1);
    EXPECT_EQ(Boxes::Count(low), 0) << c.name;
    EXPECT_EQ(Boxes::Count(bad), 0) << c.name;
    EXPECT_EQ(log.ErrorCount(), 1) << c.name;
  }
}
