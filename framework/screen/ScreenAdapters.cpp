/*
 * Fits cameras, canvases and rects to the screen's shape by comparing its aspect ratio with a
 * design or reference ratio. Each component does this once, in Start, and does not follow later
 * size changes. Sizes that would break a division are turned away first.
 */
#include "framework/screen/ScreenAdapters.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Node.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace orv {

namespace {
engine::Vec2i ScreenOf(const engine::Component& c) { return c.Services().Get<engine::ScreenState>().size; }
}  // namespace

void CameraAdjustO::Start() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return;
  const engine::Vec2i s = ScreenOf(*this);
  if (s.x <= 0 || s.y <= 0) return;
  // The orthographic size is half the visible height: at 720 x 1600 it becomes 3.6 * 1600 / 720 =
  // 8, which keeps the half width at 3.6.
  if (float(s.x) / float(s.y) < ManualWidth / ManualHeight)
    camera->orthographicSize = expectedFieldWidth * float(s.y) / float(s.x);
}

void CameraAdjustP::Start() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Vec2i s = ScreenOf(*this);
  if (s.x <= 0 || s.y <= 0) return;
  float h = ManualHeight;
  if (float(s.y) / float(s.x) > ManualHeight / ManualWidth)
    h = std::nearbyint(ManualWidth / float(s.x) * float(s.y));  // halves to even
  // The angle itself is scaled: 1080 x 2400 gives h = 1600, a factor of 1.25, so 60 degrees become
  // 75.
  camera->fieldOfView *= h / ManualHeight;
}

void CanvasAdjustM::Start() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler || scaler->screenMatchMode != engine::ScreenMatchMode::MatchWidthOrHeight) return;
  const engine::Vec2i s = ScreenOf(*this);
  const engine::Vec2 ref = scaler->referenceResolution;
  if (s.x <= 0 || ref.x <= 0) return;
  // 0 follows the width and 1 the height; an equal ratio takes the height.
  scaler->matchWidthOrHeight = float(s.y) / float(s.x) > ref.y / ref.x ? 0.f : 1.f;
}

void SafeAreaInset::Start() {
  auto* rect = GetComponent<engine::UIRect>();
  const engine::Vec2i s = ScreenOf(*this);
  // The 0.01 of slack leaves screens at about the design ratio alone.
  if (!rect || s.x <= 0 || float(s.y) / float(s.x) <= ManualHeight / ManualWidth + 0.01f) return;
  if (rect->anchorMin.y != rect->anchorMax.y) {
    rect->sizeDelta.y -= top + bottom;
    // With top 80, bottom 40 and pivot 0.5 the height shrinks by 120 and the position moves by 60
    // - 80 = -20, so the top edge drops 80 and the bottom edge rises 40.
    rect->anchoredPosition.y += (1 - rect->pivot.y) * (top + bottom) - top;
  } else {
    rect->anchoredPosition.y += bottom - top;
  }
}

}  // namespace orv
