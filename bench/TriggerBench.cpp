// Coverage triggers against Box2D 2.4 sensors on the same boxes: a board of
// 300 tiles in 8 layers at half-cell offsets; (a) one box switched off and on
// (a tap and an undo), (b) one layer of 40 boxes sliding over the rest.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/physics/Triggers.h"

namespace {
// Lays out one board of boxes and builds it twice, as engine nodes with triggers and as Box2D
// sensor bodies. Ours and Box2D offer the same Toggle and Slide, and each change is followed by a
// step so that overlaps are worked out again. SideBySide runs both on each iteration and adds up
// their times separately. Each benchmark reads the event counts after building, so its figures
// leave out the overlaps found during setup.
constexpr float kCell = 0.74f, kBox = 0.7f;
constexpr int kTiles = 300, kLayers = 8, kSlideCount = 40, kSlideFrames = 15;

struct Place {
  float x, y;
};

// Both sides build from this one list, so tile i is the same box in each and the first kSlideCount
// entries can be slid by index.
std::vector<Place> Board() {
  std::vector<Place> out;
  // Layer 0 is the first 40 tiles (the one that slides); 260 more in seven layers.
  for (int i = 0; i < kTiles; ++i) {
    // The other 260 tiles are dealt round the seven upper layers in turn: i = 40 is layer 1 with k
    // = 0, and i = 47 is layer 1 again with k = 1.
    const int layer = i < kSlideCount ? 0 : 1 + (i - kSlideCount) % (kLayers - 1);
    const int k = i < kSlideCount ? i : (i - kSlideCount) / (kLayers - 1);
    // Odd layers sit 0.37 off in x and y, so a box overlaps its diagonal neighbours in even
    // layers. Within a layer, boxes are 0.74 apart and 0.7 wide, which leaves a gap of 0.04.
    const float shift = float(layer % 2) * kCell / 2;
    out.push_back({float(k % 8) * kCell + shift - 2.6f, float(k / 8) * kCell + shift - 2.5f});
  }
  return out;
}

class Counter : public engine::Component, public engine::ITriggerHandler {
 public:
  // One count for all tiles, which outlives any single board; the benchmarks zero it before they
  // build.
  static inline long events = 0;
  void OnTriggerEnter2D(engine::BoxTrigger2D&) override { ++events; }
  void OnTriggerExit2D(engine::BoxTrigger2D&) override { ++events; }
};

struct Ours {
  engine::Engine eng;
  std::vector<engine::Node*> tiles;
  Ours() {
    for (const Place& p : Board()) {
      engine::Node& n = eng.GetScene().CreateNode("Tile");
      n.SetPosition({p.x, p.y, 0});
      n.AddComponent<engine::BoxTrigger2D>().size = {kBox, kBox};
      n.AddComponent<Counter>();
      tiles.push_back(&n);
    }
    eng.Triggers().Step();
  }
  // The step between the two changes makes the box really absent for one evaluation; without it
  // the box would be back on before overlaps were next looked at.
  void Toggle(int i) {
    auto* t = tiles[std::size_t(i)]->GetComponent<engine::BoxTrigger2D>();
    t->SetEnabled(false);
    eng.Triggers().Step();
    t->SetEnabled(true);
    eng.Triggers().Step();
  }
  void Slide(float dx) {
    for (int f = 0; f < kSlideFrames; ++f) {
      for (int k = 0; k < kSlideCount; ++k) {
        engine::Node& n = *tiles[std::size_t(k)];  // layer 0
        const engine::Vec3 p = n.LocalPosition();
        n.SetLocalPosition({p.x + dx, p.y, p.z});
      }
      eng.Triggers().Step();
    }
  }
  // Counter sees each event twice (both sides); Box2D reports each once.
  static long Events() { return Counter::events / 2; }
};

struct Box2D : b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bodies;
  long events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
  Box2D() {
    world.SetContactListener(this);
    world.SetAllowSleeping(false);  // sleeping bodies would not see overlaps change
    b2PolygonShape box;
    // SetAsBox takes half extents, so 0.35 gives the same 0.7 box as the engine's size.
    box.SetAsBox(kBox / 2, kBox / 2);
    for (const Place& p : Board()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;  // sensor pairs need a dynamic body
      def.position.Set(p.x, p.y);
      b2Body* b = world.CreateBody(&def);
      b2FixtureDef fix;
      // CreateFixture clones the shape, so one local box serves all the bodies.
      fix.shape = &box;
      fix.isSensor = true;
      b->CreateFixture(&fix);
      bodies.push_back(b);
    }
    Step();
  }
  // Sensors get no collision response, so one velocity and one position iteration are enough.
  void Step() { world.Step(1.f / 60, 1, 1); }
  void Toggle(int i) {
    bodies[std::size_t(i)]->SetEnabled(false);
    Step();
    bodies[std::size_t(i)]->SetEnabled(true);
    Step();
  }
  void Slide(float dx) {
    for (int f = 0; f < kSlideFrames; ++f) {
      for (int k = 0; k < kSlideCount; ++k) {
        b2Body* b = bodies[std::size_t(k)];
        // The body is placed directly instead of being given a velocity, to match the node's move
        // by dx.
        b->SetTransform(b->GetPosition() + b2Vec2(dx, 0), 0);
      }
      Step();
    }
  }
};

template <class A, class B>
void SideBySide(benchmark::State& state, A&& ours, B&& theirs) {
  using Clock = std::chrono::steady_clock;
  Clock::duration a{}, b{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours();
    // This one reading ends our share and begins theirs, so no time falls between the two.
    const auto t1 = Clock::now();
    theirs();
    const auto t2 = Clock::now();
    a += t1 - t0;
    b += t2 - t1;
  }
  const double n = double(state.iterations());
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(a).count() / n;
  state.counters["box2d_us"] = std::chrono::duration<double, std::micro>(b).count() / n;
  // Above 1 means ours took less time: 200 us against 50 us gives 4.
  state.counters["speedup"] = double(b.count()) / double(a.count());
}

void BM_Triggers_TapAndUndo(benchmark::State& state) {
  Counter::events = 0;
  Ours ours;
  Box2D theirs;
  const long oursBefore = Ours::Events(), theirsBefore = theirs.events;
  int i = 0;
  // Only the second lambda advances i, and it runs last, so both sides toggle the same tile.
  SideBySide(state, [&] { ours.Toggle(i % kTiles); }, [&] { theirs.Toggle(i++ % kTiles); });
  state.counters["ours_events"] = double(Ours::Events() - oursBefore);
  state.counters["box2d_events"] = double(theirs.events - theirsBefore);
}
BENCHMARK(BM_Triggers_TapAndUndo);

void BM_Triggers_SlideALayer(benchmark::State& state) {
  Counter::events = 0;
  Ours ours;
  Box2D theirs;
  const long oursBefore = Ours::Events(), theirsBefore = theirs.events;
  // Fifteen frames of 0.05 move the layer 0.75, just over one cell.
  float dx = 0.05f;
  SideBySide(state, [&] { ours.Slide(dx); },
             [&] {
               theirs.Slide(dx);
               dx = -dx;  // there and back again, so the board stays put
             });
  state.counters["ours_events"] = double(Ours::Events() - oursBefore);
  state.counters["box2d_events"] = double(theirs.events - theirsBefore);
}
BENCHMARK(BM_Triggers_SlideALayer);

}  // namespace
