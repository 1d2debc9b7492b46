/*
 * Checks what one call of RunOneFrame does and when it may leave the picture alone. Fake hosts,
 * components and a device that draws nothing write into a trace, so the order of events, messages,
 * updates, drawing and presenting can be compared line by line. The first tests use a host that
 * taps in each frame; the later ones use a quiet host and a world drawn once beforehand, where a
 * draw or a wish for another frame must come from a change the test made. Times are in whole
 * microseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HostMessages.h"
#include "engine/core/Log.h"
#include "engine/core/QuitRequest.h"

#include "engine/runtime/Frame.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/core/Tasks.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetTweens.h"
#include "tests/ScratchPath.h"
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
  // Must be set before the first frame, since Update uses it unchecked.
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
    // Down and up in one pump make a whole click, at the centre of the 720 by 1280 button. The
    // click itself is delivered after this method returns: a closed host's trace has "events" but
    // no "click".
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
    bool open, draws, quit;
    Trace trace;
    Micros now;
  };
  // A closed host is found out only after its events are pumped, a quit before them; in both cases
  // time stays at 0 and the frame returns false. A host that does not draw still gets a full step,
  // and the frame returns true.
  const Case cases[] = {
      {"closed: nothing stepped", false, true, false, {"events"}, 0},
      {"headless: stepped, not drawn", true, false, false, {"events", "click", "update"}, 25'000},
      {"the game asked to quit: not even the events", true, true, true, {}, 0},
  };
  for (const Case& c : cases) {
    FrameWorld w;
    w.host.open = c.open;
    w.host.draws = c.draws;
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
    // Posted while messages are being delivered, so it must wait for the next frame; delivering it
    // at once would let messages that answer each other hold a frame forever.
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
  // Starts the listener; its first update is then cleared from the trace.
  w.Frames(1);
  trace.clear();
  w.engine.Messages().Post("Native", "On", "first");
  // Nothing here takes messages under this name: it costs one error line, and the message after it
  // still arrives.
  w.engine.Messages().Post("Nobody", "On", "lost");
  w.engine.Messages().Post("Native", "On", "second");
  LogCapture log;
  w.Frames(1);
  EXPECT_EQ(trace, (Trace{"On first", "On second", "update"}));
  EXPECT_EQ(log.ErrorCount(), 1);  // the one nobody takes
  w.Frames(1);
  EXPECT_EQ(trace.back(), "update");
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
  std::thread a(post, "a"), b(post, "b");
  a.join();
  b.join();
  w.Frames(1);
  // 200 messages from each thread plus the frame's own update make 401 lines. The two threads may
  // interleave in any way.
  ASSERT_EQ(trace.size(), 2u * kEach + 1);
  int nextA = 0, nextB = 0;  // each thread's messages in the order it posted them
  // Stops before the last line, which is the update. In a line such as "a 17" the first letter
  // names the thread and the text from index 2 is its count.
  for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
    int& next = trace[i][0] == 'a' ? nextA : nextB;
    EXPECT_EQ(trace[i].substr(2), std::to_string(next++));
  }
}

namespace {
// A window's host without a player: no input, a frame every 1/60 s.
class QuietHost final : public FrameHost {
 public:
  bool PumpEvents(Engine&) override { return true; }
  Micros FrameDelta() override { return 16'667; }
  void Present() override { ++presented; }
  int presented = 0;
};

struct OnDemandWorld : UiWorld {
  OnDemandWorld() {
    const auto root = ScratchPath("orv-on-demand-font");
    std::filesystem::create_directories(root / "fonts");
    std::ofstream(root / "fonts" / "ui.ttf") << "stand-in";
    engine.SetRenderSystem(std::make_unique<RenderSystem>(std::make_unique<TracingDevice>(trace),
                                                          std::make_unique<FakeCodec>(),
                                                          std::vector<std::filesystem::path>{root}));
    Node& panel = Rect("Panel", {200, 100});
    image = &panel.AddComponent<Image>();
    // 400 wide, so that 1/400 of fillAmount is one pixel and 0.2/400 a fifth of one, as the bar
    // cases below need.
    Node& bar = Rect("Bar", {400, 20}, {0, 300});
    fill = &bar.AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.5f;
    label = &Rect("Label", {300, 60}, {0, -300}).AddComponent<Label>();
    label->text = "12";
    group = &canvasNode->AddComponent<CanvasGroup>();
    Node& world = Make("Tile");
    tile = &world.AddComponent<SpriteRenderer>();
    tile->sprite = engine.Render()->GetAssets().White();
    // Draws the new world once, so that a later frame draws only if something has changed since.
    Frame();
  }
  // One frame; whether it drew (and presented).
  bool Frame() {
    const int before = host.presented;
    trace.clear();
    RunOneFrame(engine, host);
    // Checked in each frame: a present without a draw, or a draw without a present, fails
    // whichever test is running.
    EXPECT_EQ(host.presented - before, int(std::count(trace.begin(), trace.end(), "draw")));
    return host.presented > before;
  }
  Node& Panel() { return image->GetNode(); }

  Trace trace;
  QuietHost host;
  Image* image;
  Image* fill;
  Label* label;
  CanvasGroup* group;
  SpriteRenderer* tile;
};
}  // namespace

TEST(Frame, DrawsAndPresentsOnlyWhenThePictureChanged) {
  struct Case {
    const char* name;
    std::function<void(OnDemandWorld&)> change;
    bool draws;
  };
  const Case cases[] = {
      {"nothing changed", [](OnDemandWorld&) {}, false},
      {"a node moved", [](OnDemandWorld& w) { w.Panel().GetComponent<UIRect>()->anchoredPosition = {5, 0}; }, true},
      {"a node scaled", [](OnDemandWorld& w) { w.Panel().SetLocalScale({1.1f, 1.1f, 1}); }, true},
      {"a node turned", [](OnDemandWorld& w) { w.Panel().SetLocalRotation(10); }, true},
      {"a node hidden", [](OnDemandWorld& w) { w.Panel().SetActive(false); }, true},
      {"a node recoloured", [](OnDemandWorld& w) { w.image->color = {1, 0, 0, 1}; }, true},
      {"a graphic disabled", [](OnDemandWorld& w) { w.image->SetEnabled(false); }, true},
      {"a label's text", [](OnDemandWorld& w) { w.label->text = "13"; }, true},
      {"a group faded", [](OnDemandWorld& w) { w.group->alpha = 0.5f; }, true},
      {"a world sprite moved", [](OnDemandWorld& w) { w.tile->GetNode().SetLocalPosition({0.01f, 0, 0}); }, true},
      {"a world sprite recoloured", [](OnDemandWorld& w) { w.tile->color = {0, 0, 1, 1}; }, true},
      {"a bar filled by a whole pixel", [](OnDemandWorld& w) { w.fill->fillAmount += 1.f / 400; }, true},
      {"a bar filled by less than a pixel", [](OnDemandWorld& w) { w.fill->fillAmount += 0.2f / 400; }, false},
      {"the screen's size", [](OnDemandWorld& w) { w.engine.Screen().size = {720, 1400}; }, true},
      {"the host lost its picture", [](OnDemandWorld& w) { w.engine.Redraw(); }, true},
  };
  for (const Case& c : cases) {
    OnDemandWorld w;
    // Three frames a case: a still one shows that the world is at rest, the second sees the
    // change, and the third shows that a change is drawn once and not again and again.
    EXPECT_FALSE(w.Frame()) << c.name << ": a frame with nothing changed";
    c.change(w);
    EXPECT_EQ(w.Frame(), c.draws) << c.name;
    EXPECT_FALSE(w.Frame()) << c.name << ": the frame after";
  }
}

TEST(Frame, ShowingANodeAgainDraws) {
  OnDemandWorld w;
  // Hiding must be drawn and settled first, or the draw after showing could be due to the hiding.
  w.Panel().SetActive(false);
  EXPECT_TRUE(w.Frame());
  EXPECT_FALSE(w.Frame());
  w.Panel().SetActive(true);
  EXPECT_TRUE(w.Frame());
}

TEST(Frame, ATweenDrawsEachFrameUntilItEndsThenNothing) {
  OnDemandWorld w;
  tweens::Fade(*w.image, 0, 0.1);
  // 0.1 s is 100000 µs and six frames of 16667 make 100002, so the sixth frame draws the end of
  // the fade and the seventh finds nothing to do.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.Frame()) << i;
  EXPECT_FALSE(w.Frame());
  EXPECT_FALSE(w.engine.Schedule().WantsNow());
}

TEST(Frame, WhenTheNextFrameIsWanted) {
  struct Case {
    const char* name;
    std::function<void(OnDemandWorld&)> set;
    // True asks for a frame at once; the field below is the wait until a timed one. False with
    // nullopt means that only input would bring the next frame.
    bool now;
    std::optional<Micros> in;  // from the frame's time
    // The message case runs a single frame: a second would deliver the message and leave nothing
    // to wait for.
    int frames = 2;
  };
  // Returns the tween so that a case can switch it to unscaled time with SetUpdate.
  auto fade = [](OnDemandWorld& w) {
    return tweens::Fade(*w.image, 0, 1);
  };
  const Case cases[] = {
      {"at rest: only input", [](OnDemandWorld&) {}, false, std::nullopt},
      {"a tween moves", [&](OnDemandWorld& w) { fade(w); }, true, std::nullopt},
      {"a game-time tween while time stands still", [&](OnDemandWorld& w) { fade(w); w.engine.SetTimeScale(0); }, false, std::nullopt},
      {"an unscaled tween while time stands still",
       [&](OnDemandWorld& w) { fade(w).SetUpdate(true); w.engine.SetTimeScale(0); }, true, std::nullopt},
      {"a deferred call in 2 s", [](OnDemandWorld& w) { w.engine.StartTask(AfterSeconds(2, [] {})); }, false, 2'000'000},
      {"a deferred call in 2 s of half-speed time",
       [](OnDemandWorld& w) { w.engine.SetTimeScale(0.5f); w.engine.StartTask(AfterSeconds(2, [] {})); }, false, 4'000'000},
      {"a message posted during the frame",
       [](OnDemandWorld& w) { w.engine.StartTask(AfterSeconds(0, [&w] { w.engine.Messages().Post("Nobody", "On", ""); })); },
       true, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    OnDemandWorld w;
    LogCapture log;  // the message nobody takes
    c.set(w);
    for (int i = 0; i < c.frames; ++i) w.Frame();
    const FrameSchedule& s = w.engine.Schedule();
    EXPECT_EQ(s.WantsNow(), c.now) << c.name;
    std::optional<Micros> in;
    // Due is a point on the unscaled clock, so the current time is taken off to get the wait. At
    // half speed 2 s of game time take 4 s of it.
    if (s.Due()) in = *s.Due() - w.engine.Time().unscaledNow;
    if (c.in) {
      ASSERT_TRUE(in) << c.name;
      // Up to two frames of 16667 µs have passed since the task was set, and 2 µs are left for
      // rounding.
      EXPECT_NEAR(double(*in), double(*c.in), 2 * 16'667 + 2) << c.name;
    } else {
      EXPECT_FALSE(in) << c.name;
    }
  }
}
