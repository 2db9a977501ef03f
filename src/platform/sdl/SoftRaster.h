#pragma once
// Direct drawing into a 32-bit software surface, for shapes SDL's software renderer draws slowly
// (its triangles interpolate colour per pixel): flat-coloured, alpha-blended triangles.
#include "platform/core/Vec.h"

struct SDL_Rect;
struct SDL_Surface;

namespace ss {

/// Fills the triangle abc (output pixels) with `color` blended over `target` (RGB888 or
/// ARGB8888), inside `clip`. Pixels whose centres lie inside are filled, with the top-left rule,
/// so triangles that share an edge neither overlap nor leave a gap.
void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, Vec2 a, Vec2 b, Vec2 c, Color color);

}  // namespace ss
