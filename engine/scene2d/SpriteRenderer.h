#pragma once

#include "engine/core/Component.h"
#include "engine/render/Assets.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A sprite in the world, drawn by sorting order, then tree order.
class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  int sortingOrder = 0;

  // The drawn rectangle in local units (before the node's transform).
  RectF LocalBounds() const;
  // Whether a world point lies on the drawn rectangle.
  bool Contains(Vec2 world) const;
};

// A tap target in the world: a box in the node's local units.
class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  bool OverlapPoint(Vec2 world) const;
  // Taps go to the highest order; a sprite on the same node lends its own.
  int SortingOrder() const;
};

}  // namespace engine
