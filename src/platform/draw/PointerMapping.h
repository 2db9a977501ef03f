#pragma once
// How window coordinates reach the view: output pixels per window point and the letterbox.
#include "platform/draw/Letterbox.h"

namespace ss {

struct PointerMapping {
  float pixelsPerPoint = 1;
  int outputWidth = 0, outputHeight = 0;
  Letterbox box;
  /// A mouse position in window points to logical view pixels.
  Vec2 FromPoints(float x, float y) const { return box.ToLogical({x * pixelsPerPoint, y * pixelsPerPoint}); }
  /// Touch positions come normalised to the window (0..1).
  Vec2 FromNormalised(float x, float y) const { return box.ToLogical({x * outputWidth, y * outputHeight}); }
};

}  // namespace ss
