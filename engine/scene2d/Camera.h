#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic (or, for adapters, perspective) camera looking down -z.
class Camera : public Component {
 public:
  float orthographicSize = 6.4f;  // half the visible height, world units
  bool orthographic = true;
  float fieldOfView = 60;  // degrees, vertical; perspective only
  Color background{0.17f, 0.23f, 0.33f, 1};
  bool isMain = true;

  // The first enabled main camera, or null.
  static Camera* Main();
  Vec2i ScreenSize() const;
  float Aspect() const;
  // Screen pixels (y down) <-> world units at depth 0.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  float PixelsPerWorldUnit() const;
};

}  // namespace engine
