/*
 * Finds the camera that shows the running scene and works out how its world units map to screen
 * pixels. Cameras are listed while enabled, Main searches that list, and Mapping combines the
 * node's position with the screen size held by the scene's services.
 */
#include "engine/scene2d/Camera.h"

#include "engine/core/EnabledList.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

void Camera::OnEnable() { EnabledList<Camera>::Add(*this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(*this); }

Camera* Camera::Main() {
  // Static, for callers with no node of the scene at hand.
  Scene* scene = Scene::Running();
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (const Handle<Camera>& h : EnabledList<Camera>::All()) {
    Camera* c = h.Get();
    if (!c || !c->isMain || !c->IsActiveAndEnabled() || &c->GetNode().GetScene() != scene) continue;
    if (!first || c->GetNode().PrecedesInTree(first->GetNode())) first = c;
  }
  return first;
}

Vec2i Camera::ScreenSize() const { return GetNode().GetScene().Services().Get<ScreenState>().size; }

float Camera::Aspect() const {
  const Vec2i s = ScreenSize();
  return s.y > 0 ? float(s.x) / float(s.y) : 1.f;
}

float Camera::PixelsPerWorldUnit() const { return float(ScreenSize().y) / (2 * orthographicSize); }

ScreenMapping Camera::Mapping() const {
  const Vec3 eye = GetNode().Position();
  const Vec2i s = ScreenSize();
  return {{eye.x, eye.y}, {float(s.x) / 2, float(s.y) / 2}, PixelsPerWorldUnit()};
}

}  // namespace engine
