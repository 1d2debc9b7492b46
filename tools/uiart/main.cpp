// Paints the UI atlas: white shapes that layouts tint into any colour.
// Usage: orv_uiart OUT_DIR  (writes OUT_DIR/ui.png and OUT_DIR/ui.json)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace {
using engine::Bitmap;

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Signed distance to a rounded box centred at the origin.
float RoundBox(float px, float py, float hw, float hh, float r) {
  const float qx = std::abs(px) - hw + r, qy = std::abs(py) - hh + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

struct Shape {
  std::string name;
  int w, h;
  std::vector<float> border;  // l, b, r, t
  // Straight RGBA in 0..1 for a pixel centre.
  std::function<void(float x, float y, float out[4])> paint;
};

void Over(float dst[4], const float src[4]) {
  const float a = src[3] + dst[3] * (1 - src[3]);
  for (int i = 0; i < 3; ++i) dst[i] = a > 0 ? (src[i] * src[3] + dst[i] * dst[3] * (1 - src[3])) / a : 0;
  dst[3] = a;
}

// A rounded panel: soft drop shadow, light top edge, darker bottom edge.
Shape Panel(const std::string& name, int size, float radius, float bevel) {
  return {name, size, size, {radius + 10, radius + 12, radius + 10, radius + 8},
          [=](float x, float y, float out[4]) {
            const float c = size / 2.f, hw = c - 6, hh = c - 7;
            const float d = RoundBox(x - c, y - c + 1, hw, hh, radius);
            const float shadowD = RoundBox(x - c, y - c - 2.5f, hw, hh, radius);
            float px[4] = {0, 0, 0, 0.28f * (1 - SmoothStep(-2, 5, shadowD))};
            const float inside = std::clamp(0.5f - d, 0.f, 1.f);
            // Height across the face: 1 at the top edge, 0 at the bottom.
            const float t = std::clamp((c - 1 + hh - y) / (2 * hh), 0.f, 1.f);
            const float rim = 1 - SmoothStep(0, bevel, -d);
            float shade = 0.93f + 0.07f * t;
            shade += rim * (-0.16f + 0.23f * SmoothStep(0.2f, 0.8f, t));
            const float face[4] = {std::min(shade, 1.f), std::min(shade, 1.f), std::min(shade, 1.f), inside};
            Over(px, face);
            for (int i = 0; i < 4; ++i) out[i] = px[i];
          }};
}

Shape Disc(const std::string& name, int size) {
  return {name, size, size, {}, [=](float x, float y, float out[4]) {
            const float c = size / 2.f;
            const float d = std::hypot(x - c, y - c) - (c - 1);
            out[0] = out[1] = out[2] = 1;
            out[3] = std::clamp(0.5f - d, 0.f, 1.f);
          }};
}

Shape Flat(const std::string& name, int size) {
  return {name, size, size, {}, [](float, float, float out[4]) { out[0] = out[1] = out[2] = out[3] = 1; }};
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv_uiart OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::vector<Shape> shapes = {Panel("panel", 112, 28, 6), Panel("button", 96, 22, 5), Disc("circle", 96),
                                     Flat("white", 8)};
  // One row, two pixels of air between shapes against bleeding.
  int width = 2, height = 0;
  for (const auto& s : shapes) width += s.w + 2, height = std::max(height, s.h + 4);
  Bitmap atlas(width, height);
  nlohmann::json sprites = nlohmann::json::object();
  int x0 = 2;
  for (const auto& s : shapes) {
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        float px[4];
        s.paint(x + 0.5f, y + 0.5f, px);
        std::uint8_t* p = atlas.At(x0 + x, 2 + y);
        for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(std::lround(std::clamp(px[i], 0.f, 1.f) * 255));
      }
    nlohmann::json def = {{"rect", {x0, 2, s.w, s.h}}};
    if (!s.border.empty()) def["border"] = s.border;
    sprites[s.name] = def;
    x0 += s.w + 2;
  }
  auto codec = engine::MakeMediaCodec();
  if (!codec->SavePng(atlas, out + "/ui.png")) return 1;
  std::ofstream(out + "/ui.json") << nlohmann::json{{"image", "ui.png"}, {"sprites", sprites}}.dump(1) << "\n";
  return 0;
}
