#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Triggers.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/activity/Activity.h"
#include "game/core/GuideData.h"

namespace orv {

using engine::Handle;
using engine::Vec3;

// A tile of the tutorial's own board: who it is and where it lives between runs.
class OrvGuideTile : public engine::Component {
 public:
  int layer = 0;
  int order = 0;
  int icon = 0;
  Vec3 position;  // home, local to the tutorial board
  Vec3 target;    // the tray slot of the current run, in the world
  Handle<engine::BoxTrigger2D> box;
  Handle<engine::SpriteRenderer> render;
};

// Counts the tutorial tiles of higher layers lying on its tile and greys it while any do.
class OrvGuideTBox : public engine::Component, public engine::ITriggerHandler {
 public:
  Handle<OrvGuideTile> tile;
  int triggerCount = 0;

  void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
  void OnTriggerExit2D(engine::BoxTrigger2D& other) override;

 private:
  void Shade();
};

// The pointing hand of the demonstration.
class OrvHand : public engine::Component {
 public:
  const engine::Sprite* spNormal = nullptr;
  const engine::Sprite* spClick = nullptr;
  Handle<engine::SpriteRenderer> img;

  static constexpr float kReach = 0.35f, kPress = 0.05f, kRelease = 0.1f, kLinger = 1.0f;
  static constexpr Vec3 kStart{0, -2.8f, 0}, kFingertip{0.6f, -0.15f, 0};

  // Walks to the tile and taps it; the first tap of a run brings the hand in, the last sends it away.
  void Click(OrvGuideTile& tile, Vec3 pos, bool isFirst, bool isEnd);
  void Hide();
};

// The tutorial: a hands-free, looping demonstration of the rules on a small
// board of its own; it never touches the real board or the player's data.
// After kRuns runs it rests on its first picture until the player touches the
// dialog or it is shown again: nothing moves forever.
class GameGuideDlg : public UIDialog {
 public:
  static constexpr const char* kLayout = "GameGuideDlg";
  static constexpr float GridSize = 0.78f, ItemScale = 0.6f;
  static constexpr const char* KeyGuide = "KeyGuide";
  static constexpr float kFirstTap = 0.5f, kTapEvery = 1.2f, kToTray = 0.75f, kFlight = 0.2f, kClear = 0.95f,
                         kShrink = 0.2f, kRestart = 1.45f, kSlotGap = 0.68f;
  static constexpr int kRuns = 2;

  Handle<engine::Image> uiBoard, uiBox;
  engine::NodeHandle objBoard, objBox, objOther;
  Handle<OrvHand> hand;
  OrvGuide data;
  int lvl = 0;
  std::vector<Handle<OrvGuideTile>> layer0, layer1;

  // After the board is built: opens the tutorial over the first level, once per installation.
  static void Check();
  static GameGuideDlg* ShowDlg(int lvl);

  void OnCreate(Activity& context) override;
  void OnShown() override;
  void Dismiss() override;
  void OnAnimEnter(int complete) override;
  // A touch anywhere on the dialog but its button plays a resting demonstration again.
  void OnPointerClick(engine::PointerEventData& e) override;
  bool Resting() const { return runs_ >= kRuns; }

  void BuildGrid();
  void LayerReset(const std::vector<Handle<OrvGuideTile>>& layer);
  void LoopForGuide();
  // How far left of the tray's centre its first slot lies on this screen.
  static float FirstSlotOffset(engine::Vec2i screen);

 protected:
  void LateUpdate() override;

 private:
  void Anchor();
  void StopDemo();

  int runs_ = 0;  // runs played since it was shown or last touched
};

}  // namespace orv
