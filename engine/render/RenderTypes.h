#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;  // x, y: the top-left corner in pixels
  friend bool operator==(const RectI&, const RectI&) = default;
};

// RGBA, 8 bits a channel, rows top to bottom.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
  const std::uint8_t* At(int x, int y) const {
    return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
  bool Empty() const { return width <= 0 || height <= 0; }
};

using TextureId = std::uint32_t;  // 0: none (draws untextured)

// Screen pixels, y down.
struct Vertex {
  float x = 0, y = 0;
  Color color;
  float u = 0, v = 0;
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

struct TextStyle {
  std::string font;  // a font name known to the assets
  int pixelSize = 24;
  Color color;
  bool wrap = false;
  int wrapWidth = 0;  // pixels, when wrapping
  TextAlign align = TextAlign::MiddleCenter;
  int outline = 0;  // pixels
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset;  // pixels; zero for none
  Color shadowColor{0, 0, 0, 0.5f};
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace engine
