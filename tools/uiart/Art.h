#pragma once

// What the UI atlas's painters share: colours, coverage, and the piece a
// painter hands to the packer. Each area of the game paints in its own file.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "tools/common/Paint.h"

namespace orv::uiart {
using engine::Bitmap;
using orv::tools::RoundBox;
using orv::tools::SmoothStep;
constexpr float kPi = std::numbers::pi_v<float>;

inline float Fill(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }  // antialiased inside of a distance

// Signed distance to a five-pointed star, point up, outer radius r, inner
// radius r * inner, its corners rounded by `round` (a true polygon distance,
// so an outline drawn at a fixed distance stays even all round).
inline float StarDist(float px, float py, float r, float inner = 0.48f, float round = 0.f) {
  const float outer = r - round;
  float best = 1e9f;
  bool inside = false;
  auto vertex = [&](int i) {
    const float a = float(i) * kPi / 5, rr = i % 2 ? outer * inner : outer;
    return std::pair{rr * std::sin(a), -rr * std::cos(a)};
  };
  for (int i = 0; i < 10; ++i) {
    const auto [ax, ay] = vertex(i);
    const auto [bx, by] = vertex(i + 1);
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    best = std::min(best, std::hypot(px - ax - vx * t, py - ay - vy * t));
    if ((ay > py) != (by > py) && px < ax + (py - ay) / (by - ay) * vx) inside = !inside;
  }
  return (inside ? -best : best) - round;
}

struct Rgba {
  float r = 1, g = 1, b = 1, a = 0;
};
inline Rgba Over(Rgba dst, Rgba src) {
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {};
  auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}
inline Rgba Col(unsigned hex, float alpha) {
  return {float((hex >> 16) & 255) / 255, float((hex >> 8) & 255) / 255, float(hex & 255) / 255, alpha};
}

struct Piece {
  std::string name;
  int w, h;
  std::vector<float> border;  // l, b, r, t for 9-slice
  std::function<Rgba(float x, float y)> paint;  // pixel centres, y down
  std::string emoji;          // or: a glyph from the emoji font
  std::function<void(Bitmap&)> post = nullptr;  // touches the painted picture up
  std::string sheet = "ui";   // the atlas it is packed into; only what one screen needs goes elsewhere
};

// Panels and buttons: a rounded face with a soft shadow and a light bevel.
inline Piece Panel(const std::string& name, int size, float radius, float bevel) {
  return {name, size, size, {radius + 10, radius + 12, radius + 10, radius + 8},
          [=](float x, float y) {
            const float c = size / 2.f, hw = c - 6, hh = c - 7;
            const float d = RoundBox(x - c, y - c + 1, hw, hh, radius);
            const float shadowD = RoundBox(x - c, y - c - 2.5f, hw, hh, radius);
            Rgba px{0, 0, 0, 0.28f * (1 - SmoothStep(-2, 5, shadowD))};
            const float t = std::clamp((c - 1 + hh - y) / (2 * hh), 0.f, 1.f);
            const float rim = 1 - SmoothStep(0, bevel, -d);
            float shade = 0.93f + 0.07f * t + rim * (-0.16f + 0.23f * SmoothStep(0.2f, 0.8f, t));
            shade = std::min(shade, 1.f);
            return Over(px, {shade, shade, shade, Fill(d)});
          },
          ""};
}

inline Piece Shape(const std::string& name, int w, int h, std::function<Rgba(float, float)> paint, std::vector<float> border = {}) {
  return {name, w, h, std::move(border), std::move(paint), ""};
}

inline Piece Emoji(const std::string& name, int size, const char* glyph) { return {name, size, size, {}, nullptr, glyph}; }


// The reward screens' pieces: sign-in cells, the lucky wheel, home buttons.
void AddRewardArt(std::vector<Piece>& pieces);
// The game's own pieces, by area.
std::vector<Piece> GoldPieces();
std::vector<Piece> EndGamePieces();
// The theme grid's and the level list's pieces.
std::vector<Piece> ThemePieces();

}  // namespace orv::uiart
