/*
 * Turns rectangles and outlines in canvas units into screen vertices and adds them to the draw
 * list. Each vertex passes through Make, which applies the transform and alpha from the latest
 * Begin, so Begin has to run before a graphic with another transform or alpha paints. Canvas y
 * grows upwards while v and screen y grow downwards, so the top edge pairs with the smallest v.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

RectF UiPainter::SpriteUv(const Sprite& s) {
  // At least 1, so a texture without a size can't cause a division by zero.
  const float tw = float(std::max(s.textureSize.x, 1)), th = float(std::max(s.textureSize.y, 1));
  return {float(s.region.x) / tw, float(s.region.y) / th, float(s.region.w) / tw, float(s.region.h) / th};
}

Vec2 UiPainter::ToScreen(Vec2 local) const { return view_.ToScreen(toWorld_.Apply(local)); }

Vertex UiPainter::Make(Vec2 local, Vec2 uv, Color color) const {
  const Vec2 s = ToScreen(local);
  return {s.x, s.y, {color.r, color.g, color.b, color.a * alpha_}, uv.x, uv.y};
}

void UiPainter::Corners(const RectF& r, const RectF& uv, Color color, Vertex (&corners)[4]) const {
  corners[0] = Make({r.x, r.y + r.h}, {uv.x, uv.y}, color);                // top-left
  corners[1] = Make({r.x + r.w, r.y + r.h}, {uv.x + uv.w, uv.y}, color);   // top-right
  corners[2] = Make({r.x + r.w, r.y}, {uv.x + uv.w, uv.y + uv.h}, color);  // bottom-right
  corners[3] = Make({r.x, r.y}, {uv.x, uv.y + uv.h}, color);               // bottom-left
}

void UiPainter::Quad(const Sprite& sprite, const RectF& r, const RectF& uv, Color color) {
  if (r.w == 0 || r.h == 0) return;
  Vertex corners[4];
  Corners(r, uv, color, corners);
  list_.AddQuad(assets_.Use(sprite), corners);
}

void UiPainter::PixelQuad(const Sprite& sprite, const RectF& r, const RectF& uv, Color color, Vec2i pixels) {
  if (r.w == 0 || r.h == 0) return;
  Vertex corners[4];
  Corners(r, uv, color, corners);
  // Scaled or turned (a tween under way), it is drawn as it falls.
  const bool upright = std::abs(corners[1].y - corners[0].y) < 0.01f && std::abs(corners[3].x - corners[0].x) < 0.01f;
  // The differences are signed, so a mirrored quad fails this test and isn't snapped.
  const bool actual = std::abs(corners[1].x - corners[0].x - float(pixels.x)) < 0.02f &&
                      std::abs(corners[3].y - corners[0].y - float(pixels.y)) < 0.02f;
  if (upright && actual) {
    // Only the top left is rounded; the whole pixel size is then added. Rounding each side alone
    // could stretch the quad: sides at 10.49 and 30.505 would become 10 and 31, 21 pixels for 20
    // texels.
    const float x = std::round(corners[0].x), y = std::round(corners[0].y);
    corners[0].x = corners[3].x = x, corners[1].x = corners[2].x = x + float(pixels.x);
    corners[0].y = corners[1].y = y, corners[2].y = corners[3].y = y + float(pixels.y);
  }
  list_.AddQuad(assets_.Use(sprite), corners);
}

void UiPainter::Fan(const Sprite& sprite, const std::vector<Vec2>& local, const RectF& b, const RectF& uv,
                    Color color) {
  // Also keeps the divisions by b.w and b.h below from dividing by zero.
  if (b.w == 0 || b.h == 0) return;
  std::vector<Vertex> fan;
  fan.reserve(local.size());
  for (Vec2 p : local) {
    const float fu = (p.x - b.x) / b.w, fv = 1 - (p.y - b.y) / b.h;
    fan.push_back(Make(p, {uv.x + fu * uv.w, uv.y + fv * uv.h}, color));
  }
  list_.AddFan(assets_.Use(sprite), fan);
}

}  // namespace engine
