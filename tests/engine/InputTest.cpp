/*
 * Feeds pointer and back-key events into a small world, steps it by frames or seconds and checks
 * who reacted: a collider in the world, a button or toggle on the canvas, or nobody. Raw pointer
 * events are followed by a frame before their outcome is read. Colliders report through a shared
 * log, widgets through listeners and their tint. The last part resizes the screen instead and
 * checks how cameras and the canvas scaler adapt. Every test builds its own world, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "framework/screen/ScreenAdapters.h"
#include "framework/ui/TapCollider2DEvent.h"
#include "tests/UiWorld.h"

using namespace engine;

namespace {
// Records what a tile's tap relay hands on.
class TapLog : public Component, public orv::ITapEvent {
 public:
  void OnTapDown(Node& obj, PointerEventData&) override { calls.push_back("down:" + obj.Name()); }
  void OnTapMove(Node& obj, PointerEventData&) override { calls.push_back("move:" + obj.Name()); }
  void OnTapUp(Node& obj, PointerEventData&) override { calls.push_back("up:" + obj.Name()); }
  // One list for all tiles, so comparing it with an expected vector checks the order of the calls
  // as well as which tile got them.
  std::vector<std::string> calls;
};

// The base world is complete before the member is initialised, so the constructor can already make
// a node in it and keep a reference to the log living there.
struct Board : UiWorld {
  Board() : taps(Make("Board").AddComponent<TapLog>()) {}
  // A tile at a world point with a unit collider and a sorting order.
  Node& Tile(const char* name, Vec2 at, int order) {
    Node& t = Make(name);
    t.SetPosition({at.x, at.y, 0});
    // The sorting order decides which of several overlapping colliders gets a press.
    t.AddComponent<SpriteRenderer>().sortingOrder = order;
    t.AddComponent<BoxCollider2D>();
    t.AddComponent<orv::TapCollider2DEvent>().SetTap(&taps);
    return t;
  }
  TapLog& taps;
};
}  // namespace

// With colliders one unit wide, Low covers x from -0.5 to 0.5 and High from -0.2 to 0.8, so a
// press at 0.1 lies on both and order 5 beats order 1.
TEST(Input, TopmostColliderGetsThePressAndDragAndUpFollowIt) {
  Board w;
  w.Tile("Low", {0, 0}, 1);
  w.Tile("High", {0.3f, 0}, 5);
  Node& off = w.Tile("Off", {0.1f, 0}, 9);
  // Off has the highest order, 9, and would win the press if a disabled collider still counted.
  off.GetComponent<BoxCollider2D>()->SetEnabled(false);
  const Vec2 centre = w.camera->WorldToScreen({0.1f, 0});
  w.engine.Input().PointerDown(0, centre);
  w.engine.Input().PointerMove(0, {centre.x + 30, centre.y});
  w.Frames(1);
  w.engine.Input().PointerMove(0, {centre.x + 300, centre.y + 200});  // far off the tile
  w.Frames(1);
  w.engine.Input().PointerUp(0, {centre.x + 300, centre.y + 200});
  w.Frames(1);
  // There is one move for each PointerMove, and the second still goes to High although the pointer
  // has left it: the tile that took the press keeps the pointer until the release.
  EXPECT_EQ(w.taps.calls, (std::vector<std::string>{"down:High", "move:High", "move:High", "up:High"}));
}

TEST(Input, ButtonAboveAColliderTakesThePress) {
  Board w;
  // Even a sorting order of 100 does not lift a collider above the canvas.
  w.Tile("Tile", {0, 0}, 100);
  Node& btn = w.Rect("Btn", {200, 200});
  btn.AddComponent<Image>();
  int clicks = 0;
  btn.AddComponent<Button>().AddListener([&] { ++clicks; });
  // This is the centre of the 720 x 1280 screen, where the button and the tile at the world origin
  // overlap.
  w.Tap({360, 640});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(w.taps.calls.empty());
  // A release away from the button is no click.
  w.engine.Input().PointerDown(0, {360, 640});
  // The button spans 260..460 by 540..740, so this point is well outside it.
  w.engine.Input().PointerUp(0, {10, 10});
  w.Frames(1);
  EXPECT_EQ(clicks, 1);
}

// Both panels cover the tap point with an Image that would otherwise take the press. One lets it
// through by its group's flag, the other by being inactive, and the tile gets a full down and up
// each time.
TEST(Input, HiddenOrBlockedUiLetsThePressThrough) {
  Board w;
  w.Tile("Tile", {0, 0}, 0);
  Node& panel = w.Rect("Panel", {400, 400});
  panel.AddComponent<Image>();
  panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
  w.Tap({360, 640});
  Node& hidden = w.Rect("Hidden", {400, 400});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  w.Tap({360, 640});
  EXPECT_EQ(w.taps.calls, (std::vector<std::string>{"down:Tile", "up:Tile", "down:Tile", "up:Tile"}));
}

// The button behind fills the screen, so it shows where a tap went that the front button did not
// take: a finite tap must reach it, while a NaN or infinite one must reach neither.
TEST(Input, DegenerateButtonsAndNonFiniteTapsHitNothing) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vec2 size;
    float scale;
    Vec2 tap;
    int behindClicks;
  };
  const Case cases[] = {
      {"zero size", {0, 0}, 1, {100, 100}, 1},
      {"scale 0, as a pop-in starts", {200, 200}, 0, {100, 100}, 1},
      {"not a number", {200, 200}, 1, {nan, nan}, 0},
      {"infinitely far", {200, 200}, 1, {inf, inf}, 0},
  };
  for (const Case& c : cases) {
    UiWorld w;
    int behind = 0, front = 0;
    Node& back = w.Rect("Behind", {720, 1280});
    back.AddComponent<Image>();
    back.AddComponent<Button>().AddListener([&] { ++behind; });
    Node& top = w.Rect("Front", c.size);
    top.SetLocalScale({c.scale, c.scale, 1});
    top.AddComponent<Image>();
    top.AddComponent<Button>().AddListener([&] { ++front; });
    w.Tap(c.tap);
    EXPECT_EQ(front, 0) << c.name;
    EXPECT_EQ(behind, c.behindClicks) << c.name;
  }
}

// A collapsed collider must not swallow taps elsewhere on the screen, and a NaN position must not
// match a tile of normal size.
TEST(Input, CollapsedTileOrNonFiniteTapHitsNoCollider) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float scale;
    Vec2 tap;
  };
  const Case cases[] = {{"scale 0, away from it", 0, {100, 100}}, {"not a number", 1, {nan, nan}}};
  for (const Case& c : cases) {
    Board w;
    w.Tile("Tile", {0, 0}, 1).SetLocalScale({c.scale, c.scale, 1});
    w.Tap(c.tap);
    EXPECT_TRUE(w.taps.calls.empty()) << c.name;
  }
}

// The release is readable during one frame only, so code that asks every frame acts once for each
// press of the key.
TEST(Input, BackKeyActsOnceOnRelease) {
  UiWorld w;
  w.engine.Input().BackKeyUp();
  w.Frames(1);
  EXPECT_TRUE(w.engine.Input().BackReleasedThisFrame());
  w.Frames(1);
  EXPECT_FALSE(w.engine.Input().BackReleasedThisFrame());
}

TEST(Button, TintFollowsPressAndInteractable) {
  UiWorld w;
  Node& n = w.Rect("Btn", {200, 100});
  auto& image = n.AddComponent<Image>();
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = Handle<Graphic>(image);
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  button.colors.fadeDuration = 0.2f;
  w.engine.Input().PointerDown(0, {360, 640});
  w.Frames(1);  // the press lands; the fade starts with the next frame
  w.Seconds(0.1);
  EXPECT_NEAR(image.tint.r, 0.75f, 0.01f);  // halfway through the fade
  // Together 0.3 s have passed, more than the 0.2 s fade, so the tint has arrived exactly at the
  // pressed colour and needs no tolerance.
  w.Seconds(0.2);
  EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
  EXPECT_FLOAT_EQ(image.tint.r, 0.5f);
  w.engine.Input().PointerUp(0, {360, 640});
  w.Seconds(0.3);
  EXPECT_FLOAT_EQ(image.tint.r, 1);
  // The field is set directly with no event to announce it, so the button has to notice the change
  // while frames run.
  button.interactable = false;
  w.Seconds(0.3);
  EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
  // The disabled colour is not set here: half alpha is the default.
  EXPECT_FLOAT_EQ(image.tint.a, 0.5f);
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  w.Tap({360, 640});
  EXPECT_EQ(clicks, 0);
}

// The toggle starts off, so the first tap reports true and the second false.
TEST(Toggle, ClickFlipsAndReports) {
  UiWorld w;
  Node& n = w.Rect("Tg", {100, 100});
  n.AddComponent<Image>();
  Node& check = w.Rect("Check", {50, 50}, {}, &n);
  auto& mark = check.AddComponent<Image>();
  auto& toggle = n.AddComponent<Toggle>();
  toggle.graphic = Handle<Graphic>(mark);
  std::vector<bool> seen;
  toggle.AddListener([&](bool on) { seen.push_back(on); });
  w.Tap({360, 640});
  w.Tap({360, 640});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // Switching off deactivates the mark's whole node, not just its drawing.
  EXPECT_FALSE(check.ActiveSelf());
}

// The design ratio is 720 / 1280 = 0.5625. At 1080 x 2340 the ratio is 0.4615, narrower by a
// factor of 1.21875, so the orthographic size grows from 6.4 to 7.8 and the field of view from 60
// to 73.125. A wider screen leaves both alone.
TEST(ScreenAdapters, FitCameraAndCanvasToTheScreen) {
  struct Case {
    Vec2i screen;
    float orthoSize, fov, match;
  };
  const Case cases[] = {
      {{720, 1280}, 6.4f, 60, 1},              // the design: untouched; equal ratios match height
      {{1080, 2340}, 7.8f, 60 * 1.21875f, 0},  // tall phone: keep the width
      {{1536, 2048}, 6.4f, 60, 1},             // tablet: keep the height
  };
  for (const Case& c : cases) {
    UiWorld w(c.screen);
    w.camera->GetNode().AddComponent<orv::CameraAdjustO>();
    Node& persp = w.Make("Perspective");
    auto& p = persp.AddComponent<Camera>();
    p.orthographic = false, p.isMain = false;
    persp.AddComponent<orv::CameraAdjustP>();
    auto* scaler = w.canvasNode->GetComponent<CanvasScaler>();
    // Starting halfway, a result of 0 or 1 proves that the adapter wrote it.
    scaler->matchWidthOrHeight = 0.5f;
    w.canvasNode->AddComponent<orv::CanvasAdjustM>();
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize, c.orthoSize) << c.screen.x;
    EXPECT_FLOAT_EQ(p.fieldOfView, c.fov) << c.screen.x;
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.x;
  }
}

TEST(Button, WithoutATargetTintsTheGraphicOnItsNode) {
  UiWorld w;
  Node& n = w.Rect("Btn", {200, 100});
  auto& image = n.AddComponent<Image>();
  auto& button = n.AddComponent<Button>();
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  // Without a fade the pressed colour is there after a single frame.
  button.colors.fadeDuration = 0;
  w.engine.Input().PointerDown(0, {360, 640});
  w.Frames(1);
  EXPECT_FLOAT_EQ(image.tint.r, 0.5f);
}
