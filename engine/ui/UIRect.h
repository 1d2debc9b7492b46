#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A rectangle laid out against its parent's: anchors (fractions of the
// parent), a pivot (fraction of itself), a position of the pivot relative to
// the anchors, and a size beyond the anchors' span. Canvas units.
// Moving the node directly moves its anchored position too.
class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Local rectangle (pivot at the node's origin), as of the last layout.
  RectF Rect() const { return rect_; }
  Vec2 Size() const { return {rect_.w, rect_.h}; }
  // Places the node inside a parent rectangle given in the parent's local units.
  void Layout(const RectF& parent);
  void SetSize(Vec2 size) { sizeDelta = size; }
  // For a node placed by other means (the canvas): a rectangle of this size around its origin.
  void CoverCentred(Vec2 size) {
    sizeDelta = size;
    rect_ = {-size.x / 2, -size.y / 2, size.x, size.y};
  }

 private:
  RectF rect_;
  bool placed_ = false;
  Vec3 placedAt_;
  Vec2 lastReference_;
};

}  // namespace engine
