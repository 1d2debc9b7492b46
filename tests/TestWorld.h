#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/VirtualClock.h"

// A fresh engine on virtual time with an in-memory store, for one test.
struct TestWorld {
  TestWorld() : prefs(new engine::MemoryPrefStore), engine(std::unique_ptr<engine::PrefStore>(prefs)), clock(engine) {
    engine::Random::Shared().Seed(1234);
  }
  engine::Scene& scene() { return engine.GetScene(); }
  engine::Node& Make(const char* name, engine::Node* parent = nullptr) { return scene().CreateNode(name, parent); }
  void Seconds(double s) { clock.AdvanceSeconds(s); }
  void Frames(std::uint64_t n) { clock.RunFrames(n); }

  engine::MemoryPrefStore* prefs;  // owned by the engine
  engine::Engine engine;
  engine::VirtualClock clock;
};
