#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/sdl/SvgPaint.h"

namespace ss {

namespace {

int Bucket(float pixels) {
  const int p = std::clamp(static_cast<int>(std::ceil(pixels)), 1, SpriteCache::kMaxSide);
  return std::min(SpriteCache::kMaxSide, (p + SpriteCache::kStep - 1) / SpriteCache::kStep * SpriteCache::kStep);
}

// ARGB8888 matches the usual window format, so the software renderer blits without converting.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode mode) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
  SDL_FreeSurface(argb);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
  }
  return t;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetsDir, Log& log, std::size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(assetsDir)), log_(&log), budget_(budgetBytes) {}

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  if (checker_) SDL_DestroyTexture(checker_);
}

SpriteCache::Source& SpriteCache::SourceOf(const std::string& asset) {
  auto it = sources_.find(asset);
  if (it != sources_.end()) return it->second;
  Source s;
  const std::string path = dir_ + "/sprites/" + asset + ".svg";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in && (text << in.rdbuf())) {
    s.text = text.str();
    s.usable = !s.text.empty();
  }
  if (!s.usable) log_->Error("sprites: cannot read '" + path + "'; showing a placeholder for '" + asset + "'");
  return sources_.emplace(asset, std::move(s)).first->second;
}

SDL_Texture* SpriteCache::Checker() {
  if (checker_) return checker_;
  // 4 x 4 cells of magenta and dark grey: unmistakably "missing", drawn crisp at any size.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = ((x + y) % 2) ? 0xffff00ffu : 0xff303030u;
  checker_ = Upload(renderer_, s, SDL_ScaleModeNearest);
  SDL_FreeSurface(s);
  return checker_;
}

SDL_Texture* SpriteCache::Rasterise(const Source& source, const std::string& paint, int w, int h) {
  std::string text = source.text;
  if (!paint.empty()) {
    if (ParseHexColor(paint)) {
      text = PaintSvg(source.text, paint);
    } else if (badPaints_.insert(paint).second) {
      log_->Error("sprites: paint '" + paint + "' is not #rrggbb; drawing sprites with it unpainted");
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // The surface fits inside w x h keeping the drawing's own shape.
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  ++rasterised_;
  if (!surface) return nullptr;
  SDL_Texture* t = Upload(renderer_, surface, SDL_ScaleModeLinear);
  SDL_FreeSurface(surface);
  return t;
}

SDL_Texture* SpriteCache::Get(const Sprite& sprite, float width, float height) {
  if (sprite.Empty()) return nullptr;
  const int w = Bucket(width), h = Bucket(height);
  std::string key = sprite.asset;
  key += '\n';
  key += sprite.paint;
  key += '\n';
  key += std::to_string(w) + "x" + std::to_string(h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& e = it->second;
    e.lastFrame = frame_;
    lru_.splice(lru_.begin(), lru_, e.lru);
    return e.texture;
  }
  Source& source = SourceOf(sprite.asset);
  if (!source.usable) return Checker();
  SDL_Texture* t = Rasterise(source, sprite.paint, w, h);
  if (!t) {
    log_->Error("sprites: '" + dir_ + "/sprites/" + sprite.asset + ".svg' is not a usable SVG (" + IMG_GetError() +
                "); showing a placeholder");
    source.usable = false;
    source.text.clear();
    return Checker();
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  lru_.push_front(key);
  Entry e{t, static_cast<std::size_t>(tw) * th * 4, frame_, lru_.begin()};
  bytes_ += e.bytes;
  entries_.emplace(std::move(key), e);
  return t;
}

void SpriteCache::EndFrame() {
  while (bytes_ > budget_ && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    if (it->second.lastFrame == frame_) break;  // everything left is in use
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    lru_.pop_back();
  }
  ++frame_;
}

}  // namespace ss
