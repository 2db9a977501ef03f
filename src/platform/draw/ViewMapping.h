#pragma once
// Where drawables land: world or camera-relative units to logical pixels, through the scene's
// main camera (a scene without one is seen as through a default camera at the origin).
#include "platform/core/Vec.h"
#include "platform/media/Sprite.h"

namespace ss {

class Scene;

struct ViewMapping {
  Vec3 cameraPosition{};
  float pixelsPerUnit = 96;  ///< logical pixels per world unit

  static ViewMapping Of(const Scene& scene);
  Vec2 ToLogical(Space space, Vec2 p) const;
};

}  // namespace ss
