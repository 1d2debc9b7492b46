#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Frame.h"
#include "engine/ui/Selectable.h"
#include "tests/UiWorld.h"

using namespace engine;

namespace {
using Trace = std::vector<std::string>;

// Draws nothing; says when it was asked to.
class TracingDevice final : public RenderDevice {
 public:
  explicit TracingDevice(Trace& trace) : trace_(trace) {}
  TextureId CreateTexture(const Bitmap&) override { return ++next_; }
  void DestroyTexture(TextureId) override {}
  Vec2i OutputSize() const override { return {720, 1280}; }
  void Render(const DrawList&, Color) override { trace_.push_back("draw"); }
  bool ReadPixels(Bitmap&) override { return false; }

 private:
  Trace& trace_;
  TextureId next_ = 0;
};

class TracingUpdate final : public Component {
 public:
  Trace* trace = nullptr;

 protected:
  void Update() override { trace->push_back("update"); }
};

// A host as a browser would be: a tap arrives with each frame's events.
class FakeHost final : public FrameHost {
 public:
  explicit FakeHost(Trace& trace) : trace_(trace) {}
  bool PumpEvents(Engine& engine) override {
    trace_.push_back("events");
    engine.Input().PointerDown(0, {360, 640});
    engine.Input().PointerUp(0, {360, 640});
    return open;
  }
  Micros FrameDelta() override { return 25'000; }
  bool Draws() const override { return draws; }
  void Present() override { trace_.push_back("present"); }

  bool open = true;
  bool draws = true;

 private:
  Trace& trace_;
};

struct FrameWorld : UiWorld {
  FrameWorld() : host(trace) {
    engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<TracingDevice>(trace),
                                                          std::make_unique<FakeCodec>(),
                                                          std::vector<std::filesystem::path>{}));
    Node& button = Rect("Button", {720, 1280});
    button.AddComponent<Image>();
    button.AddComponent<Button>().AddListener([this] { trace.push_back("click"); });
    Make("Ticker").AddComponent<TracingUpdate>().trace = &trace;
  }
  Trace trace;
  FakeHost host;
};
}  // namespace

TEST(Frame, RoutesTheHostsEventsStepsItsTimeThenDrawsAndPresents) {
  FrameWorld w;
  EXPECT_TRUE(RunOneFrame(w.engine, w.host));
  EXPECT_EQ(w.trace, (Trace{"events", "click", "update", "draw", "present"}));
  EXPECT_EQ(w.engine.Time().unscaledNow, 25'000);
}

TEST(Frame, WhatAHostThatStopsOrDoesNotDrawGets) {
  struct Case {
    const char* name;
    bool open, draws;
    Trace trace;
    Micros now;
  };
  const Case cases[] = {
      {"closed: nothing stepped", false, true, {"events"}, 0},
      {"headless: stepped, not drawn", true, false, {"events", "click", "update"}, 25'000},
  };
  for (const Case& c : cases) {
    FrameWorld w;
    w.host.open = c.open;
    w.host.draws = c.draws;
    EXPECT_EQ(RunOneFrame(w.engine, w.host), c.open) << c.name;
    EXPECT_EQ(w.trace, c.trace) << c.name;
    EXPECT_EQ(w.engine.Time().unscaledNow, c.now) << c.name;
  }
}
