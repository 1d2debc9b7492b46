#include "engine/scene2d/SpriteRenderer.h"

#include "engine/core/Node.h"

namespace engine {

RectF SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const float w = float(sprite->region.w) / sprite->pixelsPerUnit;
  const float h = float(sprite->region.h) / sprite->pixelsPerUnit;
  return {-sprite->pivot.x * w, -sprite->pivot.y * h, w, h};
}

bool SpriteRenderer::Contains(Vec2 world) const {
  const Vec3 local = GetNode().InverseTransformPoint({world.x, world.y, 0});
  return LocalBounds().Contains({local.x, local.y});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Vec3 local = GetNode().InverseTransformPoint({world.x, world.y, 0});
  return RectF{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}.Contains({local.x, local.y});
}

int BoxCollider2D::SortingOrder() const {
  const auto* sprite = GetComponent<SpriteRenderer>();
  return sprite ? sprite->sortingOrder : 0;
}

}  // namespace engine
