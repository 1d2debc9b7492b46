/*
 * Paints a sprite, or plain white without one, as a whole quad, as nine border-preserving cells or
 * as a partly filled bar or disc. Paint picks the route by type, and the geometry reaches the draw
 * list through the painter's Quad or Fan. Wherever a shape is cut, its uv is cut in the same
 * proportion, so a partial fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDeg = 0.017453292f;

// fmod keeps the sign of its input, so negative angles are lifted by a turn: -90 becomes 270.
float Wrap360(float d) {
  d = std::fmod(d, 360.f);
  return d < 0 ? d + 360 : d;
}

Vec2 RayToEdge(const RectF& r, float degrees) {
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  const float dx = std::cos(degrees * kDeg), dy = std::sin(degrees * kDeg);
  // A ray almost parallel to a pair of edges gets a huge distance, so min picks the other pair.
  const float tx = std::abs(dx) > 1e-6f ? (r.w / 2) / std::abs(dx) : 1e30f;
  const float ty = std::abs(dy) > 1e-6f ? (r.h / 2) / std::abs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// The centre comes first, then edge points in sweep order. For a square with origin 2, clockwise,
// amount 0.25, the sweep is 90 degrees and only the top-right corner lies inside it, at 45: the
// outline is centre, top middle, top-right corner, right middle.
std::vector<Vec2> RadialFillOutline(const RectF& r, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.f, 1.f);
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  if (amount <= 0) return {};
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.f : 1.f;
  const float sweep = amount * 360;
  // Rays through the corners that the sweep passes, in sweep order.
  std::vector<float> rel{0};
  const float hw = r.w / 2, hh = r.h / 2;
  for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
    const float a = std::atan2(corner.y, corner.x) / kDeg;
    const float along = Wrap360((a - start) * dir);
    // Strict on both ends, because the start and end rays are added separately and a corner on
    // either would appear twice.
    if (along > 0 && along < sweep) rel.push_back(along);
  }
  // The corners are visited in a fixed order that needn't match the origin and direction; sweep is
  // beyond all of them, so it can go last unsorted.
  std::sort(rel.begin(), rel.end());
  rel.push_back(sweep);
  std::vector<Vec2> out{c};
  for (float along : rel) out.push_back(RayToEdge(r, start + dir * along));
  return out;
}

void Image::Paint(UiPainter& painter, const RectF& rect) {
  const Sprite& s = sprite ? *sprite : *painter.GetAssets().White();
  switch (type) {
    case ImageType::Simple: painter.Quad(s, rect, UiPainter::SpriteUv(s), DrawColor()); break;
    case ImageType::Sliced:
      if (s.HasBorder())
        PaintSliced(painter, s, rect);
      else
        painter.Quad(s, rect, UiPainter::SpriteUv(s), DrawColor());
      break;
    case ImageType::Filled: PaintFilled(painter, s, rect); break;
  }
}

void Image::PaintSliced(UiPainter& painter, const Sprite& s, const RectF& r) {
  // Borders keep their size; they shrink together when the rect is too small.
  float l = s.borderLeft, rt = s.borderRight, b = s.borderBottom, t = s.borderTop;
  if (l + rt > r.w && l + rt > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5; the middle column is then
    // empty and Quad skips it.
    const float k = r.w / (l + rt);
    l *= k, rt *= k;
  }
  if (b + t > r.h && b + t > 0) {
    const float k = r.h / (b + t);
    b *= k, t *= k;
  }
  const RectF uv = UiPainter::SpriteUv(s);
  const float tw = float(std::max(s.textureSize.x, 1)), th = float(std::max(s.textureSize.y, 1));
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
  const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  // Uses the sprite's own borders, not the shrunk l and rt, so a shrunk border still shows its
  // whole artwork.
  const float us[4] = {uv.x, uv.x + s.borderLeft / tw, uv.x + uv.w - s.borderRight / tw, uv.x + uv.w};
  // v grows downwards: the bottom row of the sprite is the largest v.
  const float vs[4] = {uv.y + uv.h, uv.y + uv.h - s.borderBottom / th, uv.y + s.borderTop / th, uv.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const RectF cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Rows run upwards but a uv rectangle starts at its top, so the cell takes the smaller v,
      // vs[row + 1], as its origin.
      const RectF cellUv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      painter.Quad(s, cell, cellUv, DrawColor());
    }
}

void Image::PaintFilled(UiPainter& painter, const Sprite& s, const RectF& r) {
  float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (fillMethod != FillMethod::Radial360) {
    // A bar's edge moves in whole pixels: a bar that drains slowly changes the picture only then.
    const bool across = fillMethod == FillMethod::Horizontal;
    const Vec2 a = painter.ToScreen({r.x, r.y});
    const Vec2 b = painter.ToScreen(across ? Vec2{r.x + r.w, r.y} : Vec2{r.x, r.y + r.h});
    // Measured on screen, so it holds for a scaled or turned bar too. With 200 pixels, 0.503
    // becomes 101 / 200 = 0.505.
    const float pixels = std::hypot(b.x - a.x, b.y - a.y);
    if (pixels >= 1) amount = std::round(amount * pixels) / pixels;
  }
  // Tested after the rounding, which can bring a sliver of less than half a pixel down to zero.
  if (amount <= 0) return;
  const RectF uv = UiPainter::SpriteUv(s);
  if (fillMethod == FillMethod::Radial360) {
    // A full disc covers the whole rectangle, so one quad does without building an outline.
    if (amount >= 1) {
      painter.Quad(s, r, uv, DrawColor());
      return;
    }
    painter.Fan(s, RadialFillOutline(r, fillOrigin, amount, fillClockwise), r, uv, DrawColor());
    return;
  }
  RectF part = r, partUv = uv;
  if (fillMethod == FillMethod::Horizontal) {
    part.w = r.w * amount;
    partUv.w = uv.w * amount;
    // Origin 1 keeps the right edge fixed: a quarter of a width of 100 starts at r.x + 75 and
    // shows the sprite's last quarter. Any other value fills from the left.
    if (fillOrigin == 1) {
      part.x = r.x + r.w - part.w;
      partUv.x = uv.x + uv.w - partUv.w;
    }
  } else {
    part.h = r.h * amount;
    partUv.h = uv.h * amount;
    if (fillOrigin == 1)
      part.y = r.y + r.h - part.h;  // from the top: the top rows of the sprite
    else
      partUv.y = uv.y + uv.h - partUv.h;  // from the bottom: the bottom rows
  }
  painter.Quad(s, part, partUv, DrawColor());
}

}  // namespace engine
