/*
 * Writes each panel as a small SVG, rasterises it once and keeps the texture while the panel goes
 * on being drawn. The SVG text is also the cache key, so panels that print alike share a texture,
 * and a changed size or colour makes a new one. Draw stamps its entry with the current frame and
 * EndFrame drops entries without that stamp, so EndFrame belongs after a frame's last Draw.
 */
#include "frontend/ShapeCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/ImageLibrary.h"

namespace ss {

namespace {

// `attr` is "fill" or "stroke": the colour and its opacity as two attributes.
std::string Paint(const char* attr, Color c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s=\"rgb(%d,%d,%d)\" %s-opacity=\"%.3f\"", attr, static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)), attr, c.a);
  return buf;
}

std::string SvgOf(const Panel& p, int w, int h) {
  const float sw = p.stroke.a > 0 ? p.strokeWidth : 0;
  // SVG centres a stroke on the outline, so the rectangle shrinks to keep the border inside the
  // texture. A 100 x 40 panel, radius 20, stroke 4, becomes 96 x 36 at (2, 2) with radius 18; its
  // outer edge still curves by 20.
  const float inset = sw / 2;
  const float r = std::min(p.radius, std::min(w, h) / 2.0f) - inset;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" %s",
                w, h, w, h, inset, inset, w - sw, h - sw, std::max(0.0f, r), Paint("fill", p.fill).c_str());
  std::string svg = buf;
  if (sw > 0) {
    std::snprintf(buf, sizeof buf, " %s stroke-width=\"%.2f\"", Paint("stroke", p.stroke).c_str(), sw);
    svg += buf;
  }
  svg += "/>";
  if (p.cross) {
    const float a = std::min(w, h) * 0.32f, b = std::min(w, h) - a;
    std::snprintf(buf, sizeof buf,
                  "<path d=\"M%.1f %.1fL%.1f %.1fM%.1f %.1fL%.1f %.1f\" stroke=\"#ffffff\" stroke-width=\"%.1f\" "
                  "stroke-linecap=\"round\" fill=\"none\"/>",
                  a, a, b, b, b, a, a, b, std::min(w, h) * 0.11f);
    svg += buf;
  }
  return svg + "</svg>";
}

}  // namespace

ShapeCache::~ShapeCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

void ShapeCache::Draw(const Panel& panel, float x, float y) {
  const int w = static_cast<int>(std::lround(panel.width)), h = static_cast<int>(std::lround(panel.height));
  if (w <= 0 || h <= 0) return;
  const std::string svg = SvgOf(panel, w, h);
  Entry& e = entries_[svg];
  // Frames count from 1, so 0 marks an entry just inserted. A failed raster stays as a null
  // texture and is not retried while the panel is drawn every frame.
  if (e.lastFrame == 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? ImageLibrary::LoadSizedSvg(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
  }
  e.lastFrame = frame_;
  if (!e.texture) return;
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void ShapeCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame != frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace ss
