/*
 * Exercises the node tree and the life of its components: when hooks run, what destroying does at
 * once and what waits for the end of the frame, and how positions follow parents. Most tests
 * attach Probe components that append "tag.Hook" to a journal, then compare the journal with the
 * expected order. Destroying runs the closing hooks and kills handles immediately, while memory is
 * held until the frame ends, so references stay readable for that long. Frames(n) drives the
 * Start, Update and LateUpdate passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/TestWorld.h"

using namespace engine;

namespace {
// Writes each hook it receives into a shared journal.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // These callbacks run after the hook is journalled, so whatever they cause appears later in the
  // journal. An empty one is skipped, since calling an empty std::function throws.
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onDisable;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
  // A reference, not a copy: the vector must be declared before the world, because probes still
  // write during its teardown.
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Destroys its own node the moment it wakes.
class ShortLived : public Component {
 protected:
  // This happens inside Instantiate, before the caller has received the node.
  void Awake() override { GetNode().GetScene().Destroy(GetNode()); }
};

// Compares each axis on its own, with an absolute tolerance that suits the small coordinates used
// here.
bool Near(Vec3 a, Vec3 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}
}  // namespace

TEST(Node, InstantiatedTreeWakesOnlyAfterItIsBuilt) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  NodeTemplate root;
  root.name = "Root";
  root.components.push_back([&](Node& n) {
    // The child already exists when the parent's component is created.
    journal.push_back(n.Find("Child") ? "child built" : "child missing");
    n.AddComponent<Probe>(journal, "root");
  });
  NodeTemplate child;
  child.name = "Child";
  child.components.push_back([&](Node& n) { n.AddComponent<Probe>(journal, "child"); });
  // The template is copied here, so the child's components must be in place before this line.
  root.children.push_back(child);
  w.scene().Instantiate(root);
  // The first entry is "child missing" because a node's component makers run before its children
  // are made. Waking then goes parent first, with Awake and OnEnable together for one node before
  // the next.
  EXPECT_EQ(journal, (std::vector<std::string>{"child missing", "root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
  journal.clear();
  w.Frames(1);
  // Each pass covers the whole tree before the next begins: both Starts, then both Updates, then
  // both LateUpdates.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                               "root.LateUpdate", "child.LateUpdate"}));
}

TEST(Node, ATreeDestroyedAsItWakesIsReturnedDead) {
  TestWorld w;
  NodeTemplate tmpl;
  tmpl.name = "Doomed";
  tmpl.components.push_back([](Node& n) { n.AddComponent<ShortLived>(); });
  const Node& node = w.scene().Instantiate(tmpl);
  // Reading the node is still valid: it is dead, but its memory waits for the end of a frame, as
  // the pending count of 1 shows.
  EXPECT_FALSE(node.IsAlive());
  EXPECT_EQ(w.scene().PendingFreeCount(), 1u);
}

TEST(Node, InactiveNodeWakesOnFirstActivationAndStartsOnce) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  Node& parent = w.Make("P");
  parent.SetActive(false);
  Node& child = w.Make("C", &parent);
  child.AddComponent<Probe>(journal, "c");
  // The child is active itself but sits under an inactive parent, so not even Awake has run.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  w.Frames(1);
  // Switching off and on again between frames gives OnDisable and OnEnable only; Awake and Start
  // belong to the first activation and do not return.
  parent.SetActive(false);
  parent.SetActive(true);
  w.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate",
                                               "c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST(Node, DestroyDetachesAtOnceAndFreesAtEndOfFrame) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  Node& parent = w.Make("P");
  Node& child = w.Make("C", &parent);
  child.AddComponent<Probe>(journal, "c");
  NodeHandle h(child);
  w.scene().Destroy(child);
  EXPECT_EQ(parent.ChildCount(), 0u);
  // The handle goes dead as soon as the node is destroyed, although the memory is released only by
  // the next frame.
  EXPECT_FALSE(h);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(w.scene().PendingFreeCount(), 1u);
  w.Frames(1);
  EXPECT_EQ(w.scene().PendingFreeCount(), 0u);
  EXPECT_FALSE(h.Get());
}

TEST(Node, ComponentDestroyingAnotherDuringTheWalkIsSafe) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  Node& victim = w.Make("Victim");
  victim.AddComponent<Probe>(journal, "victim");
  Node& killer = w.Make("Killer");
  auto& k = killer.AddComponent<Probe>(journal, "killer");
  // Starts come before Updates within a frame, so the victim gets its Start, dies in the killer's,
  // and must be skipped by the Update pass of that same frame.
  k.onStart = [&](Probe&) { w.scene().Destroy(victim); };
  // The killer starts after the victim; the victim must not update after death.
  w.Frames(2);
  for (const auto& line : journal) EXPECT_NE(line, "victim.Update");
}

TEST(Node, DestroyAllFromAnUpdateFreesAtTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  auto& first = w.Make("First").AddComponent<Probe>(journal, "first");
  w.Make("Second").AddComponent<Probe>(journal, "second");
  std::size_t pendingDuringTheWalk = 0;
  first.onUpdate = [&](Probe&) {
    // Called from inside the Update pass, so freeing on the spot would pull nodes out from under
    // the walk.
    w.scene().DestroyAll();
    pendingDuringTheWalk = w.scene().PendingFreeCount();
  };
  w.Frames(1);
  // Hooks ran at once, memory waited for the walk to end; the second never updated.
  EXPECT_EQ(pendingDuringTheWalk, 2u);
  EXPECT_EQ(w.scene().PendingFreeCount(), 0u);
  EXPECT_EQ(w.scene().Root().ChildCount(), 0u);
  for (const auto& line : journal) EXPECT_NE(line, "second.Update");
  // Shows two things: First gets no LateUpdate after destroying itself, and Second was torn down
  // before it.
  EXPECT_EQ(journal.back(), "first.OnDestroy");
}

TEST(Node, NothingLiveJoinsADestroyedNode) {
  struct Case {
    const char* name;
    std::function<bool(TestWorld&, Node& dead, Node& live)> stillLive;  // what the frame walks later
    // Adding a component or a node to a dead parent is silent; only moving a live node there logs
    // an error.
    int errors;
  };
  std::vector<std::string> journal;  // outlives the worlds, whose teardown still writes to it
  const Case cases[] = {
      {"a component added to it",
       [&](TestWorld&, Node& dead, Node&) {
         // AddComponent returns a reference even on a dead node, so a handle is what tells whether
         // the component counts as live.
         return bool(Handle<Component>(dead.AddComponent<Probe>(journal, "late")));
       },
       0},
      {"a node made under it", [](TestWorld& w, Node& dead, Node&) { return w.Make("Late", &dead).IsAlive(); }, 0},
      {"a node moved under it",
       [](TestWorld&, Node& dead, Node& live) {
         live.SetParent(&dead);
         // The move is refused, so the live node keeps the parent it had.
         return live.Parent() == &dead;
       },
       1},
  };
  for (const Case& c : cases) {
    TestWorld w;
    Node& dead = w.Make("Dead");
    Node& live = w.Make("Live");
    live.AddComponent<Probe>(journal, "live");
    w.scene().Destroy(dead);
    // Capture begins after the setup, so only errors from the case itself are counted.
    LogCapture log;
    EXPECT_FALSE(c.stillLive(w, dead, live)) << c.name;
    EXPECT_EQ(log.ErrorCount(), c.errors) << c.name;
    w.Frames(2);  // the dead node is freed; nothing of it may still be walked
    EXPECT_TRUE(live.IsAlive()) << c.name;
    // Searching backwards from position 0 matches only at the start of the line, which makes this
    // a test for the "late." prefix.
    for (const auto& line : journal) EXPECT_EQ(line.rfind("late.", 0), std::string::npos) << c.name;
  }
}

TEST(Node, AChildMadeAsItsParentIsDestroyedDiesWithIt) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  auto& doomed = w.Make("Doomed").AddComponent<Probe>(journal, "doomed");
  NodeHandle spark;
  // OnDisable runs while Destroy is under way, so the new child joins a node that is already on
  // its way out.
  doomed.onDisable = [&](Probe& self) {
    Node& n = w.Make("Spark", &self.GetNode());
    n.AddComponent<Probe>(journal, "spark");
    spark = n;
  };
  w.scene().Destroy(doomed.GetNode());
  EXPECT_FALSE(spark);
  w.Frames(2);  // freed with its parent, never walked after
}

TEST(Node, HandlesNeverResolveToAReusedSlot) {
  TestWorld w;
  Node& a = w.Make("A");
  // The handle must tell A from whatever node later occupies the same storage, not merely see that
  // the storage is in use.
  NodeHandle old(a);
  w.scene().Destroy(a);
  w.Frames(1);
  Node& b = w.Make("B");  // may take A's slot
  EXPECT_FALSE(old);
  EXPECT_TRUE(NodeHandle(b));
}

TEST(Node, FindBySiblingOrderAndPath) {
  TestWorld w;
  Node& root = w.Make("Dialog");
  Node& content = w.Make("Content", &root);
  Node& buttons = w.Make("Buttons", &content);
  Node& rate = w.Make("BtnRate", &buttons);
  Node& other = w.Make("BtnOther", &buttons);
  EXPECT_EQ(root.Find("Content/Buttons/BtnRate"), &rate);
  // One missing step ends the search with null; it does not skip ahead to a deeper match.
  EXPECT_EQ(root.Find("Content/Nope/BtnRate"), nullptr);
  EXPECT_EQ(w.scene().Find("Dialog/Content"), &content);
  // An index out of range is clamped: with two siblings, -5 becomes 0 and 99 becomes 1.
  other.SetSiblingIndex(-5);
  EXPECT_EQ(other.SiblingIndex(), 0);
  other.SetSiblingIndex(99);
  EXPECT_EQ(other.SiblingIndex(), 1);
}

TEST(Node, ReparentKeepsWorldOrLocalValues) {
  TestWorld w;
  Node& a = w.Make("A");
  a.SetLocalPosition({1, 2, 0});
  a.SetLocalScale({2, 2, 1});
  a.SetLocalRotation(90);
  Node& b = w.Make("B");
  b.SetLocalPosition({3, 0, 5});

  // With true the world values stay and the local ones are worked out anew. The offset (2,-2)
  // turned back by 90 degrees is (-2,-2), and halved for the parent's scale it is (-1,-1). The
  // scale becomes 1/2 for the same reason.
  b.SetParent(&a, true);
  EXPECT_TRUE(Near(b.Position(), {3, 0, 5}));
  EXPECT_NEAR(b.Rotation(), 0, 1e-4);
  // Under a parent turned 90 degrees and scaled 2: (3,0) - (1,2) = (2,-2) -> local (-1,-1).
  EXPECT_TRUE(Near(b.LocalPosition(), {-1, -1, 5}));
  EXPECT_TRUE(Near(b.LocalScale(), {0.5f, 0.5f, 1}));

  Node& c = w.Make("C");
  c.SetLocalPosition({1, 0, 0});
  // With false the local values stay and the node moves in the world: (1,0) doubled is (2,0),
  // turned 90 degrees is (0,2), and added to A's (1,2) gives (1,4).
  c.SetParent(&a, false);
  EXPECT_TRUE(Near(c.LocalPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(c.Position(), {1, 4, 0}));

  // A node cannot become its own ancestor.
  LogCapture log;
  // B already sits under A, so this would close a loop. It is refused with one error and A stays
  // under the scene root.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), &w.scene().Root());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Node, DeactivatingParentDisablesWholeSubtree) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  TestWorld w;
  Node& p = w.Make("P");
  Node& c = w.Make("C", &p);
  auto& probe = c.AddComponent<Probe>(journal, "c");
  journal.clear();
  p.SetActive(false);
  EXPECT_FALSE(probe.IsActiveAndEnabled());
  // Disabling a component that its parent has already silenced adds no second OnDisable. It also
  // keeps the component off when the parent returns, so OnEnable waits for SetEnabled(true).
  probe.SetEnabled(false);
  p.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  probe.SetEnabled(true);
  EXPECT_EQ(journal.back(), "c.OnEnable");
}

TEST(Node, WorldFollowsEveryChangeAboveItOnceRead) {
  TestWorld w;
  Node& top = w.Make("Top");
  Node& mid = w.Make("Mid", &top);
  Node& leaf = w.Make("Leaf", &mid);
  for (Node* n : {&top, &mid, &leaf}) n->SetLocalPosition({1, 0, 0});
  // Read once before anything changes, so that a world value kept from this read would show as
  // stale in the cases below.
  EXPECT_TRUE(Near(leaf.Position(), {3, 0, 0}));
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vec3 leafAt;
  };
  // The cases build on one another. Top at (0,1) puts mid at (1,1) and leaf at (2,1); turning mid
  // swings leaf's offset to (0,1), giving (1,2); doubling top puts mid at (2,1) and leaf at (2,3);
  // directly under top, leaf is at (0,1) + 2*(1,0) = (2,1).
  const Case cases[] = {
      {"top moves", [&] { top.SetLocalPosition({0, 1, 0}); }, {2, 1, 0}},
      {"mid turns", [&] { mid.SetLocalRotation(90); }, {1, 2, 0}},
      {"top grows", [&] { top.SetLocalScale({2, 2, 1}); }, {2, 3, 0}},
      {"leaf changes parent", [&] { leaf.SetParent(&top, false); }, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_TRUE(Near(leaf.Position(), c.leafAt)) << c.change;
    // The matrix is read as well as the position, since both must follow the change.
    EXPECT_NEAR(leaf.WorldAffine().tx, c.leafAt.x, 1e-4) << c.change;
  }
}

TEST(Node, ComponentLookupSeesComponentsAddedLater) {
  std::vector<std::string> journal;
  TestWorld w;
  Node& n = w.Make("N");
  // Asked before the component exists, so that an answer of "none" remembered from here would fail
  // the next lookup.
  EXPECT_EQ(n.GetComponent<Probe>(), nullptr);
  auto& probe = n.AddComponent<Probe>(journal, "p");
  EXPECT_EQ(n.GetComponent<Probe>(), &probe);
  n.AddComponent<Probe>(journal, "q");
  int seen = 0;
  // A node may hold several components of one type, and this visits them all.
  n.ForEachComponent<Probe>([&](Probe&) { ++seen; });
  EXPECT_EQ(seen, 2);
}
