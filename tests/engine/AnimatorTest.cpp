/*
 * Checks that two animation states which trigger each other at time 0 cannot loop forever: Chain
 * turns each event into a trigger, and the animator has to break the ring itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/TestWorld.h"

using namespace engine;

namespace {
// Sets the trigger each event names, as a screen that chains its animations does.
class Chain : public Component, public IAnimEventReceiver {
 public:
  int events = 0;
  void OnAnimEvent(const std::string& function, int) override {
    ++events;
    GetNode().GetComponent<Animator>()->SetTrigger(function);
  }
};
}  // namespace

TEST(Animator, StatesThatTriggerEachOtherAtTheirStartStopAndSaySo) {
  AnimController c;
  std::string error;
  ASSERT_TRUE(AnimController::Parse(R"({"name": "Ring", "default": "A",
      "states": {"A": {"length": 1, "events": [{"time": 0, "function": "ToB"}]},
                 "B": {"length": 1, "events": [{"time": 0, "function": "ToA"}]}},
      "triggers": {"ToA": "A", "ToB": "B"}})",
                                    c, error))
      << error;
  AnimControllers::Add(c);
  TestWorld w;
  Node& n = w.Make("Ring");
  // Inactive during set-up, so the animator starts only once its controller is set and the log
  // capture is listening.
  n.SetActive(false);
  auto& chain = n.AddComponent<Chain>();
  auto& animator = n.AddComponent<Animator>();
  animator.controller = AnimControllers::Find("Ring");
  LogCapture log;
  n.SetActive(true);
  EXPECT_EQ(log.ErrorCount(), 1);
  // A and B take turns until the eighth event; the chain is then cut with one logged error, and
  // the current state stays and plays normally.
  EXPECT_EQ(chain.events, 8);
  const std::string stopped = animator.CurrentState();
  w.Seconds(0.5);  // and it plays on from there
  EXPECT_EQ(animator.CurrentState(), stopped);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);
}
