#pragma once
// Direct drawing into a 32-bit software surface, for what SDL's software renderer draws slowly:
// flat-coloured, alpha-blended convex polygons (its triangles interpolate colour per pixel), and
// images faded by an alpha of their own, scaled or turned (its blits for those are generic
// per-pixel ones, or make new surfaces each time).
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

/// Blends `image` (ARGB8888, not run-length encoded) stretched over `area` (nearest pixel) onto
/// `target` (RGB888 or ARGB8888) inside `clip`, each pixel's alpha multiplied by `alpha`
/// (0..255), as SDL's scaled blit with an alpha modulation does. False, drawing nothing, when
/// either surface has another format.
bool BlendImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, const SDL_Rect& area, int alpha);

/// Blends `image` (ARGB8888, not run-length encoded) onto `target` (RGB888 or ARGB8888) inside
/// `clip`: scaled by `scale`, mirrored (before turning, as SDL does), turned `clockwiseDegrees`
/// about its centre, which lands on `centre`, and multiplied by `tint`, alpha included; nearest
/// pixel. False, drawing nothing, when either surface has another format.
bool TurnImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, Vec2 centre, float scale,
               float clockwiseDegrees, bool flipX, bool flipY, Color tint);

}  // namespace ss
