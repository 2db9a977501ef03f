/*
 * Draws the items of a draw list as textures and geometry through an SDL renderer. Begin paints
 * the bars and background and leaves blending and the view's clip set, which the item methods rely
 * on, so it comes first. Sprites and labels are fetched from their caches, possibly at another
 * size than wanted, and the scale helpers work out the size to draw them at. queued_ records that
 * commands may be waiting in SDL's batch, and Flush submits them.
 */
#include "frontend/TextureDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/SdlConvert.h"
#include "frontend/ShapeCache.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

namespace ss {
namespace {

// The modulation stays on the texture, and a cached texture can serve several items, so it is set
// before each copy.
void SetMod(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

int Flip(const DrawItem& item) {
  return (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
}

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, float angle, const SDL_FPoint* pivot, int flip) {
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r, t, nullptr, &dst);  // the plain copy is much cheaper in software
  else
    SDL_RenderCopyExF(r, t, nullptr, &dst, angle, pivot, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

// Compares sizes after rounding to the cache's steps, so a difference too small to change the
// raster still counts as exact.
bool TextureDrawer::Exact(const DrawItem& item, Vec2 raster) {
  return SpriteCache::Bucket(raster.x) == SpriteCache::Bucket(item.size.x) &&
         SpriteCache::Bucket(raster.y) == SpriteCache::Bucket(item.size.y);
}

float TextureDrawer::RasterFit(const DrawItem& item, Vec2 raster, const SpriteImage& img) {
  // The raster may be bigger than wanted while a size animates: it is drawn scaled then.
  const float shrink = std::min(item.size.x / raster.x, item.size.y / raster.y);
  // The first factor fits the image into the raster box, the second takes that box to the item's
  // size. With a 200x100 raster, a 200x80 image and a 100x50 item, that is 1 * 0.5, drawn 100x40.
  // Raster and image sides must be above zero.
  return std::min(raster.x / img.width, raster.y / img.height) * shrink;
}

TextStyle TextureDrawer::AtLinePx(const DrawItem& item, int linePx) {
  TextStyle style = item.text;
  const float shrink = static_cast<float>(item.text.linePx) / linePx;
  style.linePx = linePx;
  // The wrap width grows with the line height so lines break at about the same words: 30 px text
  // rendered at 40 px turns a 300 px wrap into 400.
  if (style.wrapPx > 0) style.wrapPx = static_cast<int>(std::lround(style.wrapPx / shrink));
  return style;
}

// Starting from 1, the scale only ever shrinks; a fit side of 0 sets no limit on that side.
float TextureDrawer::FitOf(const DrawItem& item, float w, float h) {
  float scale = 1;
  if (item.fit.x > 0 && w > 0) scale = std::min(scale, item.fit.x / w);
  if (item.fit.y > 0 && h > 0) scale = std::min(scale, item.fit.y / h);
  // Smaller than this a child cannot read it: the text runs over its box's edge instead, and the
  // layout is to give it room.
  return std::max(scale, kSmallestFit);
}

float TextureDrawer::LabelScale(const DrawItem& item, int linePx, int w, int h) {
  // An image rendered at another line height is drawn scaled to the wanted one.
  float shrink = static_cast<float>(item.text.linePx) / linePx;
  // The fit is judged at the wanted line height. 30 px text rendered at 40 and 200 px wide counts
  // as 150; a fit of 120 adds 0.8, giving 0.6 if kSmallestFit allows it. item.scale comes
  // afterwards, so it can take the text past its box.
  shrink *= FitOf(item, w * shrink, h * shrink);
  return shrink * item.scale;
}

// centre.x is the anchor: the text's left edge for align 0, its middle for 1, its right edge
// otherwise.
float TextureDrawer::LeftOf(const DrawItem& item, float w) {
  const int align = item.text.align;
  return align == 0 ? item.centre.x : align == 1 ? item.centre.x - w / 2 : item.centre.x - w;
}

void TextureDrawer::Begin(const DrawList& list) {
  box_ = list.box;
  // Opaque fills, one pass over each pixel: blending them would cost the software renderer a
  // full frame of work for nothing.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // A clip left from earlier drawing would cut off the background fill.
  SDL_RenderSetClipRect(renderer_, nullptr);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const SDL_Rect clip = ClipOf(box_);
  // The whole output is cleared only when the view leaves part of it uncovered; otherwise that
  // pass would be wasted.
  if (clip.x > 0 || clip.y > 0 || clip.w < ow || clip.h < oh) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(renderer_);
  }
  // A camera with a clear background leaves the view to the scene, which covers it itself.
  const Color bg = list.background;
  // The background's alpha only decides whether to fill; the fill itself is opaque.
  if (bg.a > 0) {
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &clip);
  queued_ = true;
}

void TextureDrawer::Flush() {
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
}

void TextureDrawer::Sprite(const DrawItem& item, Vec2 raster) {
  // Asks for a texture explicitly, since in software mode the cache may otherwise return only a
  // surface, which CopySprite skips.
  const SpriteImage img = sprites_->Get(item.sprite, raster.x, raster.y, true);
  CopySprite(item, raster, img, false, false);
}

void TextureDrawer::CopySprite(const DrawItem& item, Vec2 raster, const SpriteImage& img, bool rasterSize, bool nearest) {
  if (!img.texture) return;
  // The drawing keeps its own proportions inside the sprite's box (the checker fills the box).
  const float fit = RasterFit(item, raster, img);
  float dw = img.placeholder ? item.size.x : img.width * fit;
  float dh = img.placeholder ? item.size.y : img.height * fit;
  // Draws the raster pixel for pixel before item.scale, leaving out the fit. The checker still has
  // to fill the box.
  if (rasterSize && !img.placeholder) {
    dw = static_cast<float>(img.width);
    dh = static_cast<float>(img.height);
  }
  dw *= item.scale;
  dh *= item.scale;
  const SDL_FRect dst{item.centre.x - dw / 2, item.centre.y - dh / 2, dw, dh};
  SetMod(img.texture, item.tint);
  if (nearest) {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    // The texture belongs to the cache, so its own scale mode is saved here and put back after the
    // copy for later users.
    SDL_GetTextureScaleMode(img.texture, &mode);
    SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeNearest);
    Copy(renderer_, img.texture, dst, item.degrees, nullptr, Flip(item));
    SDL_RenderFlush(renderer_);  // the scale mode is read when the copy runs
    SDL_SetTextureScaleMode(img.texture, mode);
    return;
  }
  Copy(renderer_, img.texture, dst, item.degrees, nullptr, Flip(item));
  queued_ = true;
}

void TextureDrawer::Label(const DrawItem& item, int linePx) {
  const TextImage img = texts_->Get(item.source, 0, AtLinePx(item, linePx), true);
  if (!img.texture) return;
  const float scale = LabelScale(item, linePx, img.width, img.height);
  const float w = img.width * scale, h = img.height * scale;
  const Vec2 anchor = item.centre;
  const float left = LeftOf(item, w);
  const SDL_FRect dst{left, anchor.y - h / 2, w, h};
  // The pivot is relative to dst's corner, so the label turns about its anchor: x is 0 for
  // left-aligned text, w / 2 for centred, w for right-aligned.
  const SDL_FPoint pivot{anchor.x - left, h / 2};
  SetMod(img.texture, item.tint);
  Copy(renderer_, img.texture, dst, item.degrees, &pivot, SDL_FLIP_NONE);
  queued_ = true;
}

void TextureDrawer::Field(const DrawItem& item) {
  const float w = item.size.x, h = item.size.y;
  const Vec2 c = item.centre;
  const float left = c.x - w / 2, top = c.y - h / 2;
  Panel panel;
  panel.width = w;
  panel.height = h;
  panel.radius = h * 0.3f;
  panel.fill = Color::White();
  panel.stroke = item.focused ? Color::Hex(0x3a86ff) : Color::Hex(0x8d99ae);
  panel.strokeWidth = std::max(2.0f, h * (item.focused ? 0.08f : 0.05f));
  shapes_->Draw(panel, left, top);
  queued_ = true;

  // An empty field's text gets its own part, so it never shares a cache entry with typed text.
  const TextImage img = texts_->Get(item.source, item.empty ? 1 : 0, item.text);
  const float pad = std::max(4.0f, h * 0.25f);
  // The caret stays in view: a long text shows its end.
  const float inner = w - 2 * pad;
  const float textW = item.empty ? 0 : static_cast<float>(img.width);
  // For a 200x40 field, pad is 10 and inner 180. Text 220 px wide shifts left by 44 and ends at
  // left + 186, with the caret just after it. Text of 170 px gives a negative shift, held at 0.
  const float x = left + pad - std::max(0.0f, textW - inner + 4);

  SDL_Rect old;
  SDL_RenderGetClipRect(renderer_, &old);
  // The clip is inset by only half the padding, which leaves room for the caret after a long text.
  SDL_Rect in{static_cast<int>(left + pad / 2), static_cast<int>(top), static_cast<int>(w - pad), static_cast<int>(h)};
  SDL_Rect clip = in;
  // An empty old rectangle means clipping was off. Otherwise the intersection keeps the text
  // inside the view as well as the field.
  if (!SDL_RectEmpty(&old)) SDL_IntersectRect(&old, &in, &clip);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (img.texture) {
    const SDL_FRect dst{x, c.y - img.height / 2.0f, static_cast<float>(img.width), static_cast<float>(img.height)};
    SetMod(img.texture, item.tint);
    SDL_RenderCopyF(renderer_, img.texture, nullptr, &dst);
  }
  if (item.caret) {
    const float caretH = item.text.linePx * 0.75f;
    const SDL_FRect caret{x + textW + 1, c.y - caretH / 2, std::max(2.0f, item.text.linePx * 0.07f), caretH};
    SDL_SetRenderDrawColor(renderer_, 0x2b, 0x2d, 0x42, 255);
    SDL_RenderFillRectF(renderer_, &caret);
  }
  // Restores the view's clip for the items that follow; null turns clipping off if it was off
  // before.
  SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&old) ? nullptr : &old);
}

void TextureDrawer::Trail(const DrawItem& item) {
  const std::size_t n = item.strip.size() / 2;
  std::vector<SDL_Vertex> verts(item.strip.size());
  for (std::size_t k = 0; k < item.strip.size(); ++k) {
    const StripVertex& v = item.strip[k];
    verts[k] = {{v.position.x, v.position.y}, {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}, {0, 0}};
  }
  std::vector<int> idx;
  idx.reserve(6 * (n - 1));
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    const int a = 2 * i;
    // Vertices come in pairs across the strip, and each two neighbouring pairs form a quad of two
    // triangles. For i = 1 these are 2, 3, 4 and 3, 5, 4, sharing the edge 3-4; four pairs make
    // three quads and 18 indices.
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  // Without a texture the vertex colours alone paint the strip, so the zero texture coordinates
  // have no effect.
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace ss
