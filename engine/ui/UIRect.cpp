/*
 * Computes a rectangle's size and its node's position from the parent rectangle. It remembers the
 * last placement and anchor reference, so a move made by other code can be turned back into an
 * anchored position.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Node.h"

namespace engine {

void UIRect::Layout(const RectF& parent) {
  const float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
  const float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
  const Vec2 reference{ax0 + (ax1 - ax0) * pivot.x, ay0 + (ay1 - ay0) * pivot.y};
  Node& node = GetNode();
  const Vec3 local = node.LocalPosition();
  // Someone (a tween, the game) moved the node since we placed it: keep that.
  if (placed_ && (local.x != placedAt_.x || local.y != placedAt_.y))
    anchoredPosition = {local.x - lastReference_.x, local.y - lastReference_.y};
  // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380.
  const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  rect_ = {-pivot.x * w, -pivot.y * h, w, h};
  placedAt_ = {reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z};
  node.SetLocalPosition(placedAt_);
  lastReference_ = reference;
  placed_ = true;
}

}  // namespace engine
