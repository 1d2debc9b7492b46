#pragma once

#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class UiPainter;

// A graphic that takes pointer events, where it lies on screen.
struct UiTarget {
  NodeHandle node;
  Vec2 quad[4];  // screen pixels
  std::optional<RectI> clip;
  bool Contains(Vec2 screen) const;
};

// Lays out every canvas top-down and, in drawing order, paints its graphics
// (when given a painter) and lists its raycast targets (when given a list).
void RunUiPass(Scene& scene, const Camera& camera, Vec2i screen, UiPainter* painter,
               std::vector<UiTarget>* targets);

}  // namespace engine
