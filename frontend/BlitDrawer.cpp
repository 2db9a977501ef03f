#include "frontend/BlitDrawer.h"

#include <SDL.h>

#include <cmath>

#include "frontend/SdlConvert.h"
#include "frontend/SoftRaster.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

namespace ss {
namespace {

// A look must hold this many frames before a variant is made for it, and at most this many
// variants are made per frame (the rest wait, drawn the slow way meanwhile).
constexpr int kStillFrames = 4;
constexpr int kVariantsPerFrame = 8;

// Where `image` stretched by `scale` about (cx, cy) lands, in whole pixels.
SDL_Rect AreaOf(const SDL_Surface* image, float cx, float cy, float scale) {
  const float w = image->w * scale, h = image->h * scale;
  return {static_cast<int>(std::lround(cx - w / 2)), static_cast<int>(std::lround(cy - h / 2)),
          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

void BlitDrawer::Begin(const DrawList& list) {
  textures_.Begin(list);
  ++frame_;
  variantsMade_ = 0;
  // Forget what was not drawn lately (objects gone); pointers may be reused by new ones.
  if (frame_ % 120 == 0) std::erase_if(held_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
}

SDL_Rect BlitDrawer::Direct() {
  textures_.Flush();
  // The renderer sets the surface's clip as it runs its own drawing; direct drawing sets its own.
  const SDL_Rect clip = ClipOf(textures_.Box());
  SDL_SetClipRect(target_, &clip);
  return clip;
}

bool BlitDrawer::Blend(SDL_Surface* image, float cx, float cy, int alpha, float scale) {
  const SDL_Rect clip = Direct();
  SDL_Rect dst = AreaOf(image, cx, cy, scale);
  if (alpha == 255 && scale == 1) {
    SDL_BlitSurface(image, nullptr, target_, &dst);
    return true;
  }
  return BlendImage(target_, clip, image, dst, alpha);
}

bool BlitDrawer::Turn(SDL_Surface* image, const DrawItem& item, float scale) {
  const SDL_Rect clip = Direct();
  return TurnImage(target_, clip, image, item.centre, scale, item.degrees, item.flipX, item.flipY, item.tint);
}

void BlitDrawer::Blit(SDL_Surface* image, float cx, float cy, int alpha, float scale) {
  if (Blend(image, cx, cy, alpha, scale)) return;
  SDL_Rect dst = AreaOf(image, cx, cy, scale);
  SDL_SetSurfaceAlphaMod(image, static_cast<Uint8>(alpha));  // a plain variant is only drawn so
  SDL_BlitScaled(image, nullptr, target_, &dst);
}

void BlitDrawer::Sprite(const DrawItem& item, Vec2 raster) {
  const float w = raster.x, h = raster.y;
  SpriteImage img = sprites_->Get(item.sprite, w, h, false);
  if (!img.texture && !img.surface) return;
  const bool exact = TextureDrawer::Exact(item, raster);
  if (img.surface) {
    // A raster bigger than wanted (a size animating) is drawn scaled down by the same fit as
    // the texture way would; without smoothing, as the sprite is in motion.
    const float fit = exact ? 1 : TextureDrawer::RasterFit(item, raster, img);
    const float scale = item.scale * fit;
    SpriteVariant v;
    v.degrees = ((static_cast<int>(std::lround(item.degrees / 2)) * 2 % 360) + 360) % 360;
    v.flipX = item.flipX;
    v.flipY = item.flipY;
    const Color t = item.tint;
    // The alpha is not part of the look: a sprite fading out is its variant blended fainter
    // each frame, not a new variant each frame.
    const int alpha = Byte(t.a);
    if (alpha == 0) return;
    v.rgba = static_cast<std::uint32_t>(Byte(t.r)) << 24 | static_cast<std::uint32_t>(Byte(t.g)) << 16 |
             static_cast<std::uint32_t>(Byte(t.b)) << 8 | 0xffu;
    const bool plainLook = v == SpriteVariant{};
    if (plainLook && alpha == 255 && scale == 1) {
      Blit(img.surface, item.centre.x, item.centre.y);
      return;
    }
    Held& held = held_[item.source];
    if (held.frame + 1 != frame_ && held.frame != frame_) held = {};
    held.frames = held.key == v.Key() ? held.frames + 1 : 1;
    held.key = v.Key();
    held.frame = frame_;
    v.plain = alpha < 255 || scale != 1;
    // A turned or tinted look is made only once it holds (a sprite that keeps turning would
    // need one each frame); an untouched one is a plain copy of the raster, cheap at once.
    const bool mayMake = (plainLook || held.frames >= kStillFrames) && variantsMade_ < kVariantsPerFrame;
    const std::uint64_t before = sprites_->Made();
    if (const SpriteImage var = sprites_->Variant(item.sprite, w, h, v, mayMake); var.surface) {
      if (sprites_->Made() != before) ++variantsMade_;
      Blit(var.surface, item.centre.x, item.centre.y, alpha, scale);
      return;
    }
    // Still turning (or waiting for its variant): turned straight onto the window, unsmoothed,
    // from the raster's own pixels while it has them.
    if (Turn(img.surface, item, scale)) return;
  }
  if (!img.texture) img = sprites_->Get(item.sprite, w, h, true);
  // Smooth turning costs the software renderer many plain copies; a sprite that keeps turning
  // is in motion, where the unsmoothed edge does not show.
  textures_.CopySprite(item, raster, img, exact, item.degrees != 0);
}

void BlitDrawer::Label(const DrawItem& item, int linePx) {
  // Unturned and untinted (but for fading), the image is blitted, or blended where it is drawn
  // at another size or faded (popping in, or rendered at another line height meanwhile).
  const Color t = item.tint;
  if (item.degrees != 0 || t.r != 1 || t.g != 1 || t.b != 1) {
    textures_.Label(item, linePx);
    return;
  }
  const TextImage img = texts_->Get(item.source, 0, TextureDrawer::AtLinePx(item, linePx), false);
  if (!img.surface) return;
  const float scale = TextureDrawer::LabelScale(item, linePx, img.width, img.height);
  const float w = img.width * scale;
  // An image already run-length encoded by a plain blit cannot be blended: the texture way then.
  if (!Blend(img.surface, TextureDrawer::LeftOf(item, w) + w / 2, item.centre.y, Byte(t.a), scale))
    textures_.Label(item, linePx);
}

void BlitDrawer::Trail(const DrawItem& item) {
  // SDL's software triangles blend colour per pixel; one flat colour per segment, filled
  // directly, is many times cheaper and looks the same at this size.
  const SDL_Rect clip = Direct();
  const auto& v = item.strip;
  const Color tint = item.tint;
  const int n = static_cast<int>(v.size() / 2);
  for (int i = 0; i + 1 < n; ++i) {
    const int a = 2 * i;
    const float alpha = (Byte(v[a].color.a) + Byte(v[a + 2].color.a)) / 2.0f / 255.0f;
    const Vec2 quad[4] = {v[a].position, v[a + 1].position, v[a + 3].position, v[a + 2].position};
    FillPolygon(target_, clip, quad, 4, {tint.r, tint.g, tint.b, alpha});
  }
}

}  // namespace ss
