/*
 * Turns, mirrors and tints an ARGB8888 surface on the CPU into a new surface just large enough for
 * the turned picture. Each output pixel is traced back to a point in the source, where the four
 * nearest pixels are blended weighted by alpha; the alpha is then divided out and the tint
 * applied. The caller owns the result, which is null on failure.
 */
#include "frontend/SurfaceTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ss {

namespace {

struct Premul {
  float a = 0, r = 0, g = 0, b = 0;
};

// `pitch` counts pixels, not bytes. Outside the source everything is transparent, so turned edges
// blend out softly.
Premul Fetch(const Uint32* px, int pitch, int w, int h, int x, int y) {
  if (x < 0 || y < 0 || x >= w || y >= h) return {};
  const Uint32 p = px[y * pitch + x];
  const float a = (p >> 24) / 255.0f;
  return {a, ((p >> 16) & 0xff) * a, ((p >> 8) & 0xff) * a, (p & 0xff) * a};
}

}  // namespace

SDL_Surface* TransformSurface(const SDL_Surface* src, float degrees, bool flipX, bool flipY, Color tint) {
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  // Untouched, it is the same pixels: the sampling below would give them back one by one.
  if (degrees == 0 && !flipX && !flipY && tint == Color::White()) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (copy)
      SDL_ConvertPixels(src->w, src->h, src->format->format, src->pixels, src->pitch, copy->format->format, copy->pixels,
                        copy->pitch);
    return copy;
  }
  const int w = src->w, h = src->h;
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  // The small subtraction absorbs rounding: 100 x 50 turned by 90 degrees gives a width a hair
  // over 50, which would otherwise round up to 51.
  const int ow = std::max(1, static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-3f)));
  const int oh = std::max(1, static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-3f)));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const auto* in = static_cast<const Uint32*>(src->pixels);
  auto* dst = static_cast<Uint32*>(out->pixels);
  const int inPitch = src->pitch / 4, outPitch = out->pitch / 4;
  const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f), tb = std::clamp(tint.b, 0.0f, 1.0f),
              ta = std::clamp(tint.a, 0.0f, 1.0f);
  for (int oy = 0; oy < oh; ++oy) {
    for (int ox = 0; ox < ow; ++ox) {
      // Back from the output pixel's centre to the source: undo the turn, then the mirror.
      const float dx = ox + 0.5f - ow / 2.0f, dy = oy + 0.5f - oh / 2.0f;
      float sx = c * dx + s * dy, sy = -s * dx + c * dy;
      if (flipX) sx = -sx;
      if (flipY) sy = -sy;
      // Moves the origin from the picture's centre to the centre of pixel 0: with w = 4, sx = -1.5
      // becomes 0.
      sx += w / 2.0f - 0.5f;
      sy += h / 2.0f - 0.5f;
      // Floor, not truncation: -0.25 must give -1 with weight 0.75, not 0 with a negative weight.
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      const Premul p00 = Fetch(in, inPitch, w, h, x0, y0), p10 = Fetch(in, inPitch, w, h, x0 + 1, y0);
      const Premul p01 = Fetch(in, inPitch, w, h, x0, y0 + 1), p11 = Fetch(in, inPitch, w, h, x0 + 1, y0 + 1);
      auto mix = [&](float Premul::*ch) {
        return (p00.*ch * (1 - fx) + p10.*ch * fx) * (1 - fy) + (p01.*ch * (1 - fx) + p11.*ch * fx) * fy;
      };
      const float a = mix(&Premul::a);
      Uint32 pixel = 0;
      // Nearly clear pixels stay zero, which also keeps the division by `a` below away from zero.
      if (a > 1.0f / 512) {
        // Halfway between opaque red and clear, 127.5 / 0.5 restores 255, so edges don't darken.
        const auto chan = [&](float v, float t) { return static_cast<Uint32>(std::clamp(v / a * t, 0.0f, 255.0f) + 0.5f); };
        const Uint32 alpha = static_cast<Uint32>(std::clamp(a * ta * 255.0f, 0.0f, 255.0f) + 0.5f);
        pixel = alpha << 24 | chan(mix(&Premul::r), tr) << 16 | chan(mix(&Premul::g), tg) << 8 | chan(mix(&Premul::b), tb);
      }
      dst[oy * outPitch + ox] = pixel;
    }
  }
  return out;
}

}  // namespace ss
