#pragma once
// Fits the game's fixed 9:16 logical view into a drawable area of any shape: the largest centred
// rectangle of that shape, with bars outside it. All sizes are output pixels (the renderer's,
// which on high-DPI screens are more than the window's points).
#include "platform/core/Vec.h"

namespace ss {

struct Letterbox {
  /// The view's rectangle inside the output, in output pixels.
  float x = 0, y = 0, width = 0, height = 0;
  /// Output pixels per logical pixel.
  float scale = 1;

  /// The fit for an output of `outW` x `outH` pixels. A zero or negative size gives scale 0.
  static Letterbox Fit(int outW, int outH, Vec2 logical);

  /// Logical pixel to output pixel.
  Vec2 ToOutput(Vec2 logical) const { return {x + logical.x * scale, y + logical.y * scale}; }
  /// Output pixel to logical pixel (may fall outside the view, in the bars).
  Vec2 ToLogical(Vec2 output) const;
};

}  // namespace ss
