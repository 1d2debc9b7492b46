#include "engine/scene2d/SpriteRenderer.h"

#include "engine/core/Node.h"

namespace engine {

RectF SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const float w = float(sprite->region.w) / sprite->pixelsPerUnit;
  const float h = float(sprite->region.h) / sprite->pixelsPerUnit;
  return {-sprite->pivot.x * w, -sprite->pivot.y * h, w, h};
}

namespace {
// Tested in the world, not in local units: a node at scale 0 maps every world
// point onto its origin, so it would contain them all.
bool WorldRectContains(const Node& node, const RectF& r, Vec2 world) {
  const Affine2D m = node.WorldAffine();
  const Vec2 quad[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                        m.Apply({r.x, r.y + r.h})};
  return QuadContains(quad, world);
}
}  // namespace

bool SpriteRenderer::Contains(Vec2 world) const { return WorldRectContains(GetNode(), LocalBounds(), world); }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  return WorldRectContains(GetNode(), {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}, world);
}

int BoxCollider2D::SortingOrder() const {
  const auto* sprite = GetComponent<SpriteRenderer>();
  return sprite ? sprite->sortingOrder : 0;
}

}  // namespace engine
