/*
 * Renders styled text through SDL_ttf and keeps the image for each owner and part while its style
 * stays the same. Get compares the stored style with the asked one; on a difference Build takes an
 * adopted surface of equal style, or else calls Render. Get stamps entries with frame_, and
 * EndFrame drops those with another stamp, so it belongs after a frame's last Get.
 */
#include "frontend/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "frontend/FontLibrary.h"

namespace ss {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_Surface* RenderLines(TTF_Font* font, const TextStyle& s, Color color) {
  const int align = s.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : s.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT;
  // The alignment stays set on the shared font, so it is set again before each rendering.
  TTF_SetFontWrappedAlign(font, align);
  return s.wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, s.text.c_str(), ToSdl(color), static_cast<Uint32>(s.wrapPx))
                      : TTF_RenderUTF8_Blended(font, s.text.c_str(), ToSdl(color));
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) Free(e.image);
  for (auto& [style, surface] : adopted_) SDL_FreeSurface(surface);
}

void TextCache::Free(TextImage& image) {
  if (image.texture) SDL_DestroyTexture(image.texture);
  if (image.surface) SDL_FreeSurface(image.surface);
  image = {};
}

SDL_Surface* TextCache::Render(FontLibrary& fonts, const TextStyle& s) {
  if (s.text.empty() || s.linePx <= 0) return nullptr;  // an empty text draws nothing, and is fine
  const int family = fonts.Pick(s.text, s.bold);
  TTF_Font* font = fonts.Get(s.linePx, s.bold, 0, family);
  if (!font) return nullptr;
  SDL_Surface* surface = RenderLines(font, s, s.color);
  if (!surface) return nullptr;
  if (s.outline.a > 0) {
    // A 40 px line gives 2.8, so 3 px; a 5 px line would round to 0 and is raised to 1.
    const int o = std::max(1, static_cast<int>(std::lround(s.linePx * 0.07f)));
    TTF_Font* outlined = fonts.Get(s.linePx, s.bold, o, family);
    // The outline face's glyphs are 2*o wider and taller; the plain text sits at (o, o) on top.
    SDL_Surface* back = outlined ? RenderLines(outlined, s, s.outline) : nullptr;
    if (back) {
      SDL_Rect at{o, o, surface->w, surface->h};
      // Blending lets the outline show through the text's transparent pixels; a plain copy would
      // erase it.
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, back, &at);
      SDL_FreeSurface(surface);
      surface = back;
    }
  }
  return surface;
}

// Takes over the surfaces. A null one is harmless: Build then falls back to Render.
void TextCache::Adopt(std::vector<std::pair<TextStyle, SDL_Surface*>> rendered) {
  for (auto& r : rendered) adopted_.push_back(std::move(r));
}

int TextCache::AdoptedLarger(const TextStyle& s) const {
  int best = 0;
  for (const auto& [style, surface] : adopted_) {
    if (style.text != s.text || style.color != s.color || style.outline != s.outline || style.bold != s.bold ||
        style.align != s.align || (style.wrapPx > 0) != (s.wrapPx > 0))
      continue;
    // Keeps the smallest that fits: for a wanted 30 with 40, 50 and 70 adopted, 70 exceeds 60 and
    // 40 wins.
    if (style.linePx >= s.linePx && style.linePx <= 2 * s.linePx && (best == 0 || style.linePx < best)) best = style.linePx;
  }
  return best;
}

TextImage TextCache::Build(const TextStyle& s) {
  SDL_Surface* surface = nullptr;
  for (auto it = adopted_.begin(); it != adopted_.end(); ++it) {
    if (it->first == s) {
      surface = it->second;
      // Ownership moves to the image being built; left in the list, the surface would be freed
      // again by EndFrame.
      adopted_.erase(it);
      break;
    }
  }
  if (!surface) surface = Render(*fonts_, s);
  if (!surface) return {};
  TextImage image;
  image.width = surface->w;
  image.height = surface->h;
  if (software_) {
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface, 1);
    image.surface = surface;
    return image;
  }
  image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (image.texture) {
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  }
  return image;
}

TextImage TextCache::Get(const void* owner, int part, const TextStyle& style, bool texture) {
  Entry& e = entries_[{owner, part}];
  // frame_ starts at 1, so a stamp of 0 marks an entry just created by the lookup. A failed or
  // empty image is kept too and not retried while its style stays the same.
  if (e.lastFrame == 0 || !(e.style == style)) {
    Free(e.image);
    e.style = style;
    e.image = Build(style);
  }
  // In software mode the texture is added beside the surface on first demand and stays until the
  // entry is freed or rebuilt.
  if (texture && !e.image.texture && e.image.surface) {
    e.image.texture = SDL_CreateTextureFromSurface(renderer_, e.image.surface);
    if (e.image.texture) {
      SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.image.texture, SDL_ScaleModeLinear);
    }
  }
  e.lastFrame = frame_;
  return e.image;
}

void TextCache::EndFrame() {
  for (auto& [style, surface] : adopted_) SDL_FreeSurface(surface);
  adopted_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame != frame_) {
      Free(it->second.image);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace ss
