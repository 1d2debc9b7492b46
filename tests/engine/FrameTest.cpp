/*
 * Checks what one frame does and in which order: host events, input, component updates, drawing,
 * presenting. The fake host, render device, button and component all write to one trace, so the
 * order of calls can be compared as a list. RunOneFrame() is driven directly through FrameHost in
 * the first tests. The later ones post host messages to the engine and check when, and in what
 * order, a component receives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/HostMessages.h"
#include "engine/core/Log.h"
#include "engine/core/QuitRequest.h"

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
  // The tap is sent even when the host then reports itself closed, so a missing "click" proves
  // that the frame was dropped after the events.
  bool PumpEvents(Engine& engine) override {
    trace_.push_back("events");
    engine.Input().PointerDown(0, {360, 640});
    engine.Input().PointerUp(0, {360, 640});
    return open;
  }
  // Microseconds: one frame moves the unscaled clock from 0 to 25'000.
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
    // Covers the whole 720 x 1280 screen, so the host's tap at its centre hits it.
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
    bool open, draws, quit;
    Trace trace;
    Micros now;
  };
  const Case cases[] = {
      {"closed: nothing stepped", false, true, false, {"events"}, 0},
      {"headless: stepped, not drawn", true, false, false, {"events", "click", "update"}, 25'000},
      {"the game asked to quit: not even the events", true, true, true, {}, 0},
  };
  for (const Case& c : cases) {
    FrameWorld w;
    w.host.open = c.open;
    w.host.draws = c.draws;
    // The request is already standing when the frame begins, so RunOneFrame() must return false
    // before it pumps events.
    if (c.quit) w.scene().Services().Get<QuitRequest>().Request();
    EXPECT_EQ(RunOneFrame(w.engine, w.host), c.open && !c.quit) << c.name;
    EXPECT_EQ(w.trace, c.trace) << c.name;
    EXPECT_EQ(w.engine.Time().unscaledNow, c.now) << c.name;
  }
}

namespace {
// Writes down the messages it takes; the first one posts another.
class Listener final : public Component, public IHostMessageReceiver {
 public:
  Trace* trace = nullptr;
  void OnHostMessage(std::string_view handler, const std::string& text) override {
    trace->push_back(std::string(handler) + " " + text);
    // Posted while messages are being delivered, to show that such a message waits for the next
    // frame and does not extend the current delivery.
    if (text == "first") Services().Get<HostMessages>().Post("Native", "Again", "later");
  }

 protected:
  void Update() override { trace->push_back("update"); }
};
}  // namespace

TEST(Frame, HostMessagesArriveInOrderBeforeTheFrameRuns) {
  TestWorld w;
  Trace trace;
  w.Make("Native").AddComponent<Listener>().trace = &trace;
  // One frame runs first and its entries are dropped, so the trace starts with the component
  // already live.
  w.Frames(1);
  trace.clear();
  w.engine.Messages().Post("Native", "On", "first");
  // No node has this name. The message costs one logged error and must not hold up the one behind
  // it.
  w.engine.Messages().Post("Nobody", "On", "lost");
  w.engine.Messages().Post("Native", "On", "second");
  LogCapture log;
  w.Frames(1);
  EXPECT_EQ(trace, (Trace{"On first", "On second", "update"}));
  EXPECT_EQ(log.ErrorCount(), 1);  // the one nobody takes
  w.Frames(1);
  EXPECT_EQ(trace.back(), "update");
  // The second frame adds two entries, the late message and then the update, so the message is
  // next to last.
  EXPECT_EQ(trace[trace.size() - 2], "Again later");
}

TEST(Frame, HostMessagesMayBePostedFromAnyThread) {
  TestWorld w;
  Trace trace;
  w.Make("Native").AddComponent<Listener>().trace = &trace;
  w.Frames(1);
  trace.clear();
  constexpr int kEach = 200;
  auto post = [&w](std::string who) {
    for (int i = 0; i < kEach; ++i) w.engine.Messages().Post("Native", who, std::to_string(i));
  };
  // Both threads are joined before the frame runs, so all 400 messages are queued by then and one
  // frame has to deliver them.
  std::thread a(post, "a"), b(post, "b");
  a.join();
  b.join();
  w.Frames(1);
  // 2 x 200 messages and the closing "update" make 401 entries.
  ASSERT_EQ(trace.size(), 2u * kEach + 1);
  int nextA = 0, nextB = 0;  // each thread's messages in the order it posted them
  for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
    // The two threads may interleave in any way; only the order within each is fixed. An entry
    // such as "a 17" gives its sender at index 0 and its number from index 2. The loop leaves out
    // the final "update".
    int& next = trace[i][0] == 'a' ? nextA : nextB;
    EXPECT_EQ(trace[i].substr(2), std::to_string(next++));
  }
}
