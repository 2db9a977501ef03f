/*
 * Fills flat triangles straight into a surface's pixels. Each row finds where its centre line
 * crosses the edges, then blends the span between the crossings, two colour channels at a time.
 */
#include "platform/sdl/SoftRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ss {

void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, Vec2 a, Vec2 b, Vec2 c, Color color) {
  // Pixels are written as 32-bit words, so other depths are left untouched. The clip is the only
  // bound on those writes and must lie within the target.
  if (!target || SDL_BYTESPERPIXEL(target->format->format) != 4) return;
  // Scaled to 256 rather than 255 so that the blend can divide by a shift: 0.5 gives 128, and 1
  // gives 256, which leaves nothing of the old colour.
  const int alpha = static_cast<int>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 256));
  if (alpha <= 0) return;
  const Uint32 r = static_cast<Uint32>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
  const Uint32 g = static_cast<Uint32>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
  const Uint32 bl = static_cast<Uint32>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
  // Both formats keep red, green and blue in bits 16, 8 and 0.
  const Uint32 srcRB = ((r << 16) | bl) * alpha, srcG = (g << 8) * alpha;
  const int inv = 256 - alpha;

  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // A row counts when its centre is at or below the top and above the bottom: from 2.0 to 5.0 it
  // fills rows 2, 3 and 4.
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY - 0.5f)));
  const Vec2 v[3] = {a, b, c};
  auto* base = static_cast<Uint8*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < 3; ++i) {
      const Vec2 p = v[i], q = v[(i + 1) % 3];
      // Each edge includes its upper end and excludes its lower one, so a shared corner counts
      // once per side. A horizontal edge passes neither test, which keeps the division below from
      // dividing by zero.
      if ((p.y <= py && q.y > py) || (q.y <= py && p.y > py)) {
        const float x = p.x + (py - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (xl > xr) continue;
    const int x0 = std::max(clip.x, static_cast<int>(std::ceil(xl - 0.5f)));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(xr - 0.5f)));
    auto* row = reinterpret_cast<Uint32*>(base + y * target->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 d = row[x];
      // Red and blue share one word with eight spare bits above each, so even 255 * 256 does not
      // spill into the other. The mask then drops the fractions.
      const Uint32 rb = (((d & 0xff00ffu) * inv + srcRB) >> 8) & 0xff00ffu;
      const Uint32 gg = (((d & 0x00ff00u) * inv + srcG) >> 8) & 0x00ff00u;
      row[x] = (d & 0xff000000u) | rb | gg;
    }
  }
}

}  // namespace ss
