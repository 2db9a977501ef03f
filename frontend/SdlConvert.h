#pragma once
// The draw list's values in SDL's terms, for the back ends.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/Letterbox.h"

namespace ss {

/// A colour channel (0..1, clamped) as a byte.
inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// The view's rectangle, whole pixels: what drawing is clipped to.
inline SDL_Rect ClipOf(const Letterbox& box) {
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width), static_cast<int>(box.height)};
}

}  // namespace ss
