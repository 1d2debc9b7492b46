/*
 * Checks when a Signal's listener stops or starts being called: after the node or component it was
 * connected with is destroyed, and after a connect or disconnect made in the middle of an Emit.
 * Listeners append to a vector of strings, which is then compared with the exact calls expected,
 * in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "tests/TestWorld.h"

using namespace engine;

namespace {
class Hearer : public Component {};
}  // namespace

TEST(Signal, AListenerEndsWithItsOwnerWhateverKilledIt) {
  struct Case {
    const char* name;
    void (*end)(TestWorld&, Node& node);
  };
  const Case cases[] = {
      {"its node destroyed", [](TestWorld& w, Node& n) { w.scene().Destroy(n); }},
      {"its node's parent destroyed", [](TestWorld& w, Node& n) { w.scene().Destroy(*n.Parent()); }},
      {"its node destroyed and freed", [](TestWorld& w, Node& n) { w.scene().Destroy(n), w.Frames(1); }},
      {"the whole scene destroyed", [](TestWorld& w, Node&) { w.scene().DestroyAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Signal<int> changed;
    std::vector<std::string> heard;
    Node& parent = w.Make("parent");
    Node& node = w.Make("listener", &parent);
    Node& other = w.Make("other");
    changed.Connect(node.AddComponent<Hearer>(), [&](int v) { heard.push_back("component " + std::to_string(v)); });
    changed.Connect(node, [&](int v) { heard.push_back("node " + std::to_string(v)); });
    changed.Connect(other, [&](int v) { heard.push_back("other " + std::to_string(v)); });
    changed.Emit(1);
    c.end(w, node);
    changed.Emit(2);
    // Emit(1) reaches all three listeners in the order they were connected. Emit(2) comes after
    // the case's ending and may reach only "other", which lies outside the destroyed branch, or
    // nobody once the whole scene is gone.
    const std::vector<std::string> alive = {"component 1", "node 1", "other 1", "other 2"};
    const std::vector<std::string> none = {"component 1", "node 1", "other 1"};
    EXPECT_EQ(heard, std::string(c.name) == "the whole scene destroyed" ? none : alive);
    EXPECT_EQ(changed.Count(), std::string(c.name) == "the whole scene destroyed" ? 0u : 1u);
  }
}

TEST(Signal, ANewcomerDuringAnEmitHearsTheNextOneALeaverNothingFromThatMoment) {
  TestWorld w;
  Signal<> changed;
  Node& a = w.Make("a");
  Node& b = w.Make("b");
  std::vector<std::string> heard;
  changed.Connect(a, [&] {
    heard.push_back("a");
    // Runs on both emits, so two newcomers are connected, but only the first is heard, in the
    // second Emit.
    changed.Connect(a, [&] { heard.push_back("a's newcomer"); });
    // b was connected after a, so this removes it before its turn in the same Emit.
    changed.Disconnect(b);
  });
  changed.Connect(b, [&] { heard.push_back("b"); });
  changed.Emit();
  changed.Emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "a's newcomer"}));
}
