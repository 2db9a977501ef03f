#include "platform/draw/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace ss {

Letterbox Letterbox::Fit(int outW, int outH, Vec2 logical) {
  Letterbox box;
  if (outW <= 0 || outH <= 0 || logical.x <= 0 || logical.y <= 0) {
    box.scale = 0;
    return box;
  }
  box.scale = std::min(outW / logical.x, outH / logical.y);
  // Whole pixels, so the view's edges are crisp and the bars are even.
  box.width = std::round(logical.x * box.scale);
  box.height = std::round(logical.y * box.scale);
  box.x = std::floor((outW - box.width) / 2);
  box.y = std::floor((outH - box.height) / 2);
  return box;
}

Vec2 Letterbox::ToLogical(Vec2 output) const {
  if (scale <= 0) return {};
  return {(output.x - x) / scale, (output.y - y) / scale};
}

}  // namespace ss
