#pragma once
// Shows a sprite at its object's world position, rotation and scale (a negative x scale mirrors
// it), tinted, in sorting order (higher is drawn later, on top).
#include "platform/core/Component.h"
#include "platform/media/Sprite.h"

namespace ss {

class SpriteDisplay final : public Component {
 public:
  Sprite sprite;
  Color tint = Color::White();
  int sortingOrder = 0;
  Vec2 size{1, 1};  ///< world units at scale 1
  Space space = Space::World;
  bool visible = true;
};

}  // namespace ss
