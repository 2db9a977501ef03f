/*
 * Blends polygons and images straight into the pixels of a 32-bit surface, without SDL's renderer.
 * FillPolygon finds each row's span from the polygon's edges; BlendImage and TurnImage walk the
 * target pixels and look up the matching image pixel in fixed point. Both image functions check
 * formats with Blendable and mix through Over. Rows and columns are limited by the clip rectangle,
 * not by the surface, so the clip must lie inside the target.
 */
#include "frontend/SoftRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ss {

namespace {

// The accepted formats hold red, green and blue in the same bits, which lets pixels be mixed as
// whole 32-bit values with no conversion.
bool Blendable(const SDL_Surface* target, const SDL_Surface* image) {
  if (!target || !image || image->format->format != SDL_PIXELFORMAT_ARGB8888 || !image->pixels) return false;
  const Uint32 t = target->format->format;
  return t == SDL_PIXELFORMAT_RGB888 || t == SDL_PIXELFORMAT_ARGB8888;
}

// `p` over `q` with weight `w` (0..256), keeping `q`'s top byte.
Uint32 Over(Uint32 q, Uint32 p, Uint32 w) {
  // Red and blue are mixed in one multiplication, with the empty byte between them taking the
  // overflow. The weights add up to 256, so a channel cannot spill into its neighbour: 100 under
  // 200 at weight 128 gives (12800 + 25600) >> 8 = 150.
  const Uint32 inv = 256 - w;
  const Uint32 rb = (((q & 0xff00ffu) * inv + (p & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  const Uint32 gg = (((q & 0x00ff00u) * inv + (p & 0x00ff00u) * w) >> 8) & 0x00ff00u;
  return (q & 0xff000000u) | rb | gg;
}

// 0..1 as 0..256, so that a full one keeps a value as it is.
Uint32 Weight(float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256)); }

}  // namespace

// Null targets, fewer than 3 or more than 8 points, and surfaces without 4 bytes per pixel draw
// nothing. The limit of 8 matches the fixed edge array below.
void FillPolygon(SDL_Surface* target, const SDL_Rect& clip, const Vec2* v, std::size_t count, Color color) {
  if (!target || count < 3 || count > 8 || SDL_BYTESPERPIXEL(target->format->format) != 4) return;
  const int alpha = static_cast<int>(Weight(color.a));
  if (alpha <= 0) return;
  const Uint32 r = static_cast<Uint32>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
  const Uint32 g = static_cast<Uint32>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
  const Uint32 bl = static_cast<Uint32>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
  // Both formats keep red, green and blue in bits 16, 8 and 0.
  const Uint32 srcRB = ((r << 16) | bl) * alpha, srcG = (g << 8) * alpha;
  const int inv = 256 - alpha;

  // Each edge once: its rows and its x per row, so the rows need no division.
  struct Edge {
    float y0, y1, x0, slope;
  };
  Edge edges[8];
  std::size_t n = 0;
  float minY = v[0].y, maxY = v[0].y;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 p = v[i], q = v[(i + 1) % count];
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    // Level edges cross no row centre, and their slope would divide by zero. The edges that meet
    // them already bound the rows.
    if (p.y == q.y) continue;
    const Vec2 top = p.y < q.y ? p : q, bottom = p.y < q.y ? q : p;
    edges[n++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
  }
  // The first row is the one whose centre is at or below the top; the end row is excluded. A
  // polygon from 10.5 to 12.5 fills rows 10 and 11, and one starting at 12.5 goes on with row 12.
  const int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY - 0.5f)));
  auto* base = static_cast<Uint8*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
      const Edge& e = edges[i];
      // Each edge owns its top end but not its bottom end, so where one edge ends and another
      // begins a row is counted once.
      if (py < e.y0 || py >= e.y1) continue;
      const float x = e.x0 + (py - e.y0) * e.slope;
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    // With no edge on this row the limits keep their huge starting values, which must not reach
    // the conversions to int below.
    if (xl > xr) continue;
    // Columns follow the same centre rule as rows. With a shared edge at 20.3, the left polygon
    // stops before column 20 and the right one starts there.
    const int x0 = std::max(clip.x, static_cast<int>(std::ceil(xl - 0.5f)));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(xr - 0.5f)));
    auto* row = reinterpret_cast<Uint32*>(base + y * target->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 d = row[x];
      const Uint32 rb = (((d & 0xff00ffu) * inv + srcRB) >> 8) & 0xff00ffu;
      const Uint32 gg = (((d & 0x00ff00u) * inv + srcG) >> 8) & 0x00ff00u;
      row[x] = (d & 0xff000000u) | rb | gg;
    }
  }
}

// A true result means the formats were usable, not that something was drawn: zero alpha, an empty
// area or one outside the clip also return true.
bool BlendImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, const SDL_Rect& area, int alpha) {
  if (!Blendable(target, image)) return false;
  alpha = std::clamp(alpha, 0, 255);
  SDL_Rect in{};
  if (alpha == 0 || area.w <= 0 || area.h <= 0 || !SDL_IntersectRect(&area, &clip, &in)) return true;
  // Source pixels per target pixel in 16.16 fixed point, sampled at target pixel centres: one
  // to one when the area has the image's size.
  const std::int64_t stepX = (static_cast<std::int64_t>(image->w) << 16) / area.w;
  const std::int64_t stepY = (static_cast<std::int64_t>(image->h) << 16) / area.h;
  auto* dstBase = static_cast<Uint8*>(target->pixels);
  const auto* srcBase = static_cast<const Uint8*>(image->pixels);
  // Counted from the area's left edge, not the clip's, so clipping cuts the picture without
  // shifting it.
  const std::int64_t x0 = (in.x - area.x) * stepX + stepX / 2;
  for (int row = in.y; row < in.y + in.h; ++row) {
    const int sy = std::min(image->h - 1, static_cast<int>(((row - area.y) * stepY + stepY / 2) >> 16));
    auto* d = reinterpret_cast<Uint32*>(dstBase + row * target->pitch) + in.x;
    const auto* s = reinterpret_cast<const Uint32*>(srcBase + sy * image->pitch);
    std::int64_t sx = x0;
    for (int i = 0; i < in.w; ++i, sx += stepX) {
      const Uint32 p = s[std::min(image->w - 1, static_cast<int>(sx >> 16))];
      // The pixel's alpha times the image's, as 0..256 so that a full one keeps the pixel.
      const Uint32 a = ((p >> 24) * static_cast<Uint32>(alpha) + 127) / 255;
      if (a == 0) continue;
      // Adding the top bit stretches 0..255 to 0..256: 255 becomes 256 and replaces the target
      // fully, while 127 stays 127.
      d[i] = Over(d[i], p, a + (a >> 7));
    }
  }
  return true;
}

// As in BlendImage, true covers the cases with nothing to draw. A scale of zero or less is one of
// them, which also protects the division by `scale` below.
bool TurnImage(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, Vec2 centre, float scale,
               float degrees, bool flipX, bool flipY, Color tint) {
  if (!Blendable(target, image)) return false;
  const Uint32 ta = Weight(tint.a), tr = Weight(tint.r), tg = Weight(tint.g), tb = Weight(tint.b);
  if (ta == 0 || scale <= 0) return true;
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float w = image->w * scale, h = image->h * scale;
  // Half the width and height of the upright box around the turned image: 100 x 40 turned by 90
  // degrees gives 20 and 50. Rounding outwards afterwards keeps edge pixels in, and the bounds
  // test in the loop discards the surplus.
  const float hw = (std::fabs(w * c) + std::fabs(h * s)) / 2, hh = (std::fabs(w * s) + std::fabs(h * c)) / 2;
  const int left = static_cast<int>(std::floor(centre.x - hw)), top = static_cast<int>(std::floor(centre.y - hh));
  const SDL_Rect box{left, top, static_cast<int>(std::ceil(centre.x + hw)) - left, static_cast<int>(std::ceil(centre.y + hh)) - top};
  SDL_Rect in{};
  if (!SDL_IntersectRect(&box, &clip, &in)) return true;
  // Back from each target pixel's centre to the image: undo the turn, the scale and the mirror,
  // stepping along the row in 16.16 fixed point.
  const float inv = 1 / scale;
  const float su = flipX ? -inv : inv, sv = flipY ? -inv : inv;
  const auto fixed = [](float v) { return static_cast<std::int64_t>(std::floor(v * 65536)); };
  // The change in image position for one target pixel to the right. Without a turn, scale 2 gives
  // du = 32768, half a pixel, so each image column covers two target columns.
  const std::int64_t du = fixed(c * su), dv = fixed(-s * sv);
  auto* dstBase = static_cast<Uint8*>(target->pixels);
  const auto* srcBase = static_cast<const Uint8*>(image->pixels);
  const bool tinted = tr != 256 || tg != 256 || tb != 256;
  for (int row = in.y; row < in.y + in.h; ++row) {
    const float dx = in.x + 0.5f - centre.x, dy = row + 0.5f - centre.y;
    // Each row's start is worked out afresh from the centre, so the rounding in du and dv adds up
    // along one row at the most.
    std::int64_t u = fixed((c * dx + s * dy) * su + image->w / 2.0f);
    std::int64_t v = fixed((-s * dx + c * dy) * sv + image->h / 2.0f);
    auto* d = reinterpret_cast<Uint32*>(dstBase + row * target->pitch) + in.x;
    for (int i = 0; i < in.w; ++i, u += du, v += dv) {
      const std::int64_t sx = u >> 16, sy = v >> 16;
      // Skips the corners of the box that the turned image does not cover. The shift rounds down,
      // so a position of -0.3 becomes -1 and is rejected instead of landing on column 0.
      if (sx < 0 || sy < 0 || sx >= image->w || sy >= image->h) continue;
      Uint32 p = reinterpret_cast<const Uint32*>(srcBase + sy * image->pitch)[sx];
      const Uint32 a = ((p >> 24) * ta) >> 8;
      if (a == 0) continue;
      // The tinted value loses its alpha byte, which does no harm: `a` has already been taken from
      // it and Over ignores that byte.
      if (tinted)
        p = (((p >> 16 & 0xffu) * tr) >> 8) << 16 | (((p >> 8 & 0xffu) * tg) >> 8) << 8 | ((p & 0xffu) * tb) >> 8;
      d[i] = Over(d[i], p, a + (a >> 7));
    }
  }
  return true;
}

}  // namespace ss
