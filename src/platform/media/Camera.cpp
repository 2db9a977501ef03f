/*
 * Converts between logical screen pixels, camera-relative units and world units, and finds the
 * scene's main camera. The world conversions wrap the view ones by adding or removing the camera's
 * position, and each direction undoes the other, so a change to one needs its match.
 */
#include "platform/media/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ss {

float Camera::Aspect() { return Engine::kViewSize.x / Engine::kViewSize.y; }

// The view is twice the orthographic size in height, so that size must not be zero.
float Camera::PixelsPerUnit() const { return Engine::kViewSize.y / (2 * orthographicSize); }

Vec2 Camera::ScreenToView(Vec2 s) const {
  const float ppu = PixelsPerUnit();
  return {(s.x - Engine::kViewSize.x / 2) / ppu, (Engine::kViewSize.y / 2 - s.y) / ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 s) const {
  const Vec2 v = ScreenToView(s);
  const Vec3 c = Object().Position();
  return {c.x + v.x, c.y + v.y, c.z};
}

Vec2 Camera::ViewToScreen(Vec2 v) const {
  const float ppu = PixelsPerUnit();
  return {Engine::kViewSize.x / 2 + v.x * ppu, Engine::kViewSize.y / 2 - v.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
  const Vec3 c = Object().Position();
  return ViewToScreen({w.x - c.x, w.y - c.y});
}

Camera* Camera::Main(const Scene& scene) {
  // A tagged object that has no Camera falls through to the search below, which takes the first
  // camera on an active object.
  if (GameObject* tagged = scene.FindWithTag("MainCamera"))
    if (auto* cam = tagged->Get<Camera>()) return cam;
  for (const auto& o : scene.Objects())
    if (auto* cam = o->Get<Camera>(); cam && o->ActiveInHierarchy()) return cam;
  return nullptr;
}

}  // namespace ss
