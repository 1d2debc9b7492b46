#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// World units at depth 0 <-> screen pixels (y down), as one camera sees them
// at one moment: worked out once, then applied to every vertex of a frame.
struct ScreenMapping {
  Vec2 eye;
  Vec2 centre;  // the screen's middle, pixels
  float pixelsPerUnit = 1;
  Vec2 ToScreen(Vec2 world) const {
    return {centre.x + (world.x - eye.x) * pixelsPerUnit, centre.y - (world.y - eye.y) * pixelsPerUnit};
  }
  Vec2 ToWorld(Vec2 screen) const {
    return {eye.x + (screen.x - centre.x) / pixelsPerUnit, eye.y - (screen.y - centre.y) / pixelsPerUnit};
  }
};

// An orthographic (or, for adapters, perspective) camera looking down -z.
class Camera : public Component {
 public:
  float orthographicSize = 6.4f;  // half the visible height, world units
  bool orthographic = true;
  float fieldOfView = 60;  // degrees, vertical; perspective only
  Color background{0.17f, 0.23f, 0.33f, 1};
  bool isMain = true;

  // The first enabled main camera in tree order, or null.
  static Camera* Main();
  Vec2i ScreenSize() const;
  float Aspect() const;
  ScreenMapping Mapping() const;
  // Screen pixels (y down) <-> world units at depth 0.
  Vec2 WorldToScreen(Vec2 world) const { return Mapping().ToScreen(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return Mapping().ToWorld(screen); }
  float PixelsPerWorldUnit() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
