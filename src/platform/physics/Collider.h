#pragma once
// A collision shape on its object: a circle or a box, offset from the object's position, scaled
// and turned with it. A trigger reports overlaps instead of contacts. Two colliders interact when
// each one's category is in the other's mask.
#include <cstdint>

#include "platform/core/Component.h"

namespace ss {

class Collider : public Component {
 public:
  enum class Shape { Circle, Box };

  Shape shape = Shape::Circle;
  float radius = 0.5f;  ///< circle, world units at scale 1 (scaled by the larger of |x|, |y| scale)
  Vec2 size{1, 1};      ///< box, world units at scale 1
  Vec2 offset{};        ///< from the object's position, in the object's own axes
  bool isTrigger = false;
  std::uint16_t category = 0x0001;
  std::uint16_t mask = 0xffff;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  int proxy_ = -1;  ///< the world's handle
};

}  // namespace ss
