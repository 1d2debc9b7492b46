/*
 * Checks that Later runs a step on its owner once the delay is over, in order of due time and not
 * of calling, and drops it if the owner is gone or its moment has passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/Later.h"
#include "tests/TestWorld.h"

using namespace orv;

namespace {
struct Owner : engine::Component {
  Epoch round;
  std::vector<int> ran;
};
}  // namespace

TEST(Later, AStepRunsWithItsOwnerOnceItsTimeHasCome) {
  TestWorld w;
  Owner& owner = w.Make("Owner").AddComponent<Owner>();
  Later(owner, 0.5, [](Owner& o) { o.ran.push_back(1); });
  Later(owner, 0.25, [](Owner& o) { o.ran.push_back(2); });
  w.Seconds(0.3);
  EXPECT_EQ(owner.ran, std::vector<int>{2});
  w.Seconds(0.3);
  EXPECT_EQ(owner.ran, (std::vector<int>{2, 1}));
}

// Its node destroyed before the time, the step does nothing (and touches nothing).
TEST(Later, AStepWhoseOwnerIsGoneDoesNothing) {
  TestWorld w;
  engine::Node& node = w.Make("Owner");
  Owner& owner = node.AddComponent<Owner>();
  int runs = 0;
  Later(owner, 0.5, [&runs](Owner&) { ++runs; });
  w.Seconds(0.2);
  w.scene().Destroy(node);
  w.Seconds(1);
  EXPECT_EQ(runs, 0);
}

TEST(Later, AStepOfAMomentThatPassedDoesNothing) {
  TestWorld w;
  Owner& owner = w.Make("Owner").AddComponent<Owner>();
  // Bound to the round current at the call, so Next() below cancels it. The second step is
  // scheduled after Next() and still runs; the third is held back by its own check, which answers
  // false.
  Later(owner, &Owner::round, 0.5, [](Owner& o) { o.ran.push_back(1); });
  owner.round.Next();
  Later(owner, &Owner::round, 0.5, [](Owner& o) { o.ran.push_back(2); });
  bool due = false;
  Later<Owner>(owner, 0.5, [](Owner& o) { o.ran.push_back(3); }, [&due](const Owner&) { return due; });
  w.Seconds(0.6);
  EXPECT_EQ(owner.ran, std::vector<int>{2});
}
