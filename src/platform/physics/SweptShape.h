#pragma once
// A collider's world shape over one physics step: where it is at the end of the step and the
// straight translation that brought it there. Rotation and scale do not change within a step
// (only bodies move things during it, and they only translate), so the shape at the start of the
// step is the end shape moved back by `sweep`.
#include "platform/core/Vec.h"
#include "platform/physics/Broadphase.h"

namespace ss {

struct SweptShape {
  enum class Kind { Circle, Box };

  Kind kind = Kind::Circle;
  Vec2 center;       ///< at the end of the step
  Vec2 axisX{1, 0};  ///< box: unit axes in world space
  Vec2 axisY{0, 1};
  Vec2 half;         ///< box: half extents along axisX, axisY (not negative)
  float radius = 0;  ///< circle (not negative)
  Vec2 sweep;        ///< translation over the step

  /// Covers the shape at the start and at the end of the step, hence all of its motion.
  Aabb Bounds() const;

  friend bool operator==(const SweptShape&, const SweptShape&) = default;
};

/// True when the two shapes touch or overlap at some moment of the step, each moving along its
/// own sweep at constant speed. Touching edges count. A fast, small shape therefore cannot pass
/// through a thin one unseen.
bool Touching(const SweptShape& a, const SweptShape& b);

}  // namespace ss
