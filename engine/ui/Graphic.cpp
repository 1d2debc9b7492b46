/*
 * Turns local rectangles and outlines into screen vertices and appends them to the draw list;
 * Begin has to set the graphic's transform and alpha first.
 */
#include "engine/ui/Graphic.h"

namespace engine {

RectF UiPainter::SpriteUv(const Sprite& s) {
  const float tw = float(std::max(s.textureSize.x, 1)), th = float(std::max(s.textureSize.y, 1));
  return {float(s.region.x) / tw, float(s.region.y) / th, float(s.region.w) / tw, float(s.region.h) / th};
}

Vec2 UiPainter::ToScreen(Vec2 local) const { return view_.ToScreen(toWorld_.Apply(local)); }

Vertex UiPainter::Make(Vec2 local, Vec2 uv, Color color) const {
  const Vec2 s = ToScreen(local);
  return {s.x, s.y, {color.r, color.g, color.b, color.a * alpha_}, uv.x, uv.y};
}

void UiPainter::Quad(const Sprite& sprite, const RectF& r, const RectF& uv, Color color) {
  if (r.w == 0 || r.h == 0) return;
  // Local y grows upwards but v grows downwards, so the top edge takes uv.y and the bottom edge
  // uv.y + uv.h.
  const Vertex corners[4] = {
      Make({r.x, r.y + r.h}, {uv.x, uv.y}, color),                // top-left
      Make({r.x + r.w, r.y + r.h}, {uv.x + uv.w, uv.y}, color),   // top-right
      Make({r.x + r.w, r.y}, {uv.x + uv.w, uv.y + uv.h}, color),  // bottom-right
      Make({r.x, r.y}, {uv.x, uv.y + uv.h}, color),               // bottom-left
  };
  list_.AddQuad(assets_.Use(sprite), corners);
}

void UiPainter::Fan(const Sprite& sprite, const std::vector<Vec2>& local, const RectF& b, const RectF& uv,
                    Color color) {
  if (b.w == 0 || b.h == 0) return;
  std::vector<Vertex> fan;
  fan.reserve(local.size());
  for (Vec2 p : local) {
    // A point's uv follows from its place in b, not from its index, so a partial outline shows the
    // matching part of the sprite. The zero-size test above keeps these divisions valid.
    const float fu = (p.x - b.x) / b.w, fv = 1 - (p.y - b.y) / b.h;
    fan.push_back(Make(p, {uv.x + fu * uv.w, uv.y + fv * uv.h}, color));
  }
  list_.AddFan(assets_.Use(sprite), fan);
}

}  // namespace engine
