/*
 * Copies the main camera's position and zoom into a small value, then projects points with it; a
 * mapping does not follow a camera that moves later.
 */
#include "platform/draw/ViewMapping.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/Camera.h"

namespace ss {

namespace {
// 960 pixels over the 10 units of height that a default camera shows, its orthographic size being
// 5.
constexpr float kDefaultPixelsPerUnit = 960.0f / 10.0f;
}  // namespace

ViewMapping ViewMapping::Of(const Scene& scene) {
  ViewMapping v;
  if (const Camera* cam = Camera::Main(scene)) {
    v.cameraPosition = cam->Object().Position();
    v.pixelsPerUnit = cam->PixelsPerUnit();
  } else {
    v.pixelsPerUnit = kDefaultPixelsPerUnit;
  }
  return v;
}

Vec2 ViewMapping::ToLogical(Space space, Vec2 p) const {
  const Vec2 rel = space == Space::World ? Vec2{p.x - cameraPosition.x, p.y - cameraPosition.y} : p;
  // y is subtracted because world y points up and logical y points down.
  return {Engine::kViewSize.x / 2 + rel.x * pixelsPerUnit, Engine::kViewSize.y / 2 - rel.y * pixelsPerUnit};
}

}  // namespace ss
