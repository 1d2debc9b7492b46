#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec2i {
  int x = 0, y = 0;
  friend constexpr bool operator==(Vec2i, Vec2i) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Channels 0..1, alpha last.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color, Color) = default;
};

// Component-wise product: how scale composes down the tree.
constexpr Vec3 Scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline Vec2 RotateDegrees(Vec2 v, float degrees) {
  const float r = degrees * 0.017453292f;
  const float s = std::sin(r), c = std::cos(r);
  return {c * v.x - s * v.y, c * v.y + s * v.x};
}

// Maps a node's local x, y to world x, y (rotation about the screen normal).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Inside a convex quad of either winding, edges included. A quad without area
// (zero size, scale 0) or anything not finite contains nothing.
inline bool QuadContains(const Vec2 (&quad)[4], Vec2 p) {
  float twiceArea = 0;
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = quad[i], b = quad[(i + 1) % 4];
    twiceArea += a.x * b.y - b.x * a.y;
    const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (!std::isfinite(side)) return false;
    pos |= side > 0;
    neg |= side < 0;
  }
  return std::isfinite(twiceArea) && twiceArea != 0 && !(pos && neg);
}

}  // namespace engine
