#include "engine/scene2d/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::Main() {
  // Static, for callers with no node of the scene at hand.
  Scene* scene = Scene::Running();
  if (!scene) return nullptr;
  for (Camera* c : scene->Root().GetComponentsInChildren<Camera>())
    if (c->isMain && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

Vec2i Camera::ScreenSize() const { return GetNode().GetScene().Services().Get<ScreenState>().size; }

float Camera::Aspect() const {
  const Vec2i s = ScreenSize();
  return s.y > 0 ? float(s.x) / float(s.y) : 1.f;
}

float Camera::PixelsPerWorldUnit() const { return float(ScreenSize().y) / (2 * orthographicSize); }

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Vec3 eye = GetNode().Position();
  const Vec2i s = ScreenSize();
  const float k = PixelsPerWorldUnit();
  return {float(s.x) / 2 + (world.x - eye.x) * k, float(s.y) / 2 - (world.y - eye.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec3 eye = GetNode().Position();
  const Vec2i s = ScreenSize();
  const float k = PixelsPerWorldUnit();
  return {eye.x + (screen.x - float(s.x) / 2) / k, eye.y - (screen.y - float(s.y) / 2) / k};
}

}  // namespace engine
