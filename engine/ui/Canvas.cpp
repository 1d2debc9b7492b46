/*
 * Works out how many screen pixels one canvas unit covers, then places, scales and sizes the
 * canvas node so that it fills the camera's view.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Node.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/UIRect.h"

namespace engine {

float CanvasScaler::ScaleFactor(Vec2i screen) const {
  const float sw = float(std::max(screen.x, 1)), sh = float(std::max(screen.y, 1));
  const float rw = std::max(referenceResolution.x, 1.f), rh = std::max(referenceResolution.y, 1.f);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sw / rw, sh / rh);
    case ScreenMatchMode::Shrink: return std::max(sw / rw, sh / rh);
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      // Blends the ratios as logarithms, so doubling and halving cancel out: 2 and 0.5 at m = 0.5
      // give 1, where a plain average would give 1.25.
      return std::exp2(Lerp(std::log2(sw / rw), std::log2(sh / rh), m));
    }
  }
  return 1;
}

void Canvas::OnEnable() { EnabledList<Canvas>::Add(*this); }
void Canvas::OnDisable() { EnabledList<Canvas>::Remove(*this); }

void Canvas::Fit(const Camera& camera, Vec2i screen) {
  const auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.f;
  size_ = {float(screen.x) / scaleFactor_, float(screen.y) / scaleFactor_};
  // With a scale factor of 1.5 and 100 pixels per world unit, one canvas unit becomes 0.015 world
  // units.
  const float worldPerUnit = scaleFactor_ / camera.PixelsPerWorldUnit();
  Node& node = GetNode();
  const Vec3 eye = camera.GetNode().Position();
  node.SetPosition({eye.x, eye.y, node.Position().z});
  node.SetRotation(0);
  node.SetLocalScale({worldPerUnit, worldPerUnit, 1});
  if (auto* rect = GetComponent<UIRect>()) rect->CoverCentred(size_);
}

}  // namespace engine
