#pragma once
// Direct drawing into a 32-bit software surface, for shapes SDL's software renderer draws slowly
// (its triangles interpolate colour per pixel): flat-coloured, alpha-blended convex polygons.
#include <cstddef>

#include "platform/core/Vec.h"

struct SDL_Rect;
struct SDL_Surface;

namespace ss {

/// Fills the convex polygon `points[0..count)` (output pixels, either winding, up to 8 points)
/// with `color` blended over `target` (RGB888 or ARGB8888), inside `clip`. A pixel is filled
/// when its centre is inside, with the top-left rule, so polygons that share an edge neither
/// overlap nor leave a gap. A polygon that folds over itself is filled as its outline's hull
/// row by row.
void FillPolygon(SDL_Surface* target, const SDL_Rect& clip, const Vec2* points, std::size_t count, Color color);

}  // namespace ss
