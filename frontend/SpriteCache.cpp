#include "frontend/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "frontend/RasterPool.h"
#include "frontend/SurfaceTransform.h"
#include "frontend/SvgPaint.h"

namespace ss {

namespace {

constexpr std::uint64_t kVariantFrames = 60;
// A raster not drawn for this many frames is freed even within the budget.
constexpr std::uint64_t kIdleFrames = 180;

// ARGB8888 matches the usual window format, so the software renderer blits without converting.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* argb, SDL_ScaleMode mode) {
  if (!argb) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
  }
  return t;
}

}  // namespace

int SpriteCache::Bucket(float pixels) {
  const int p = std::clamp(static_cast<int>(std::ceil(pixels - 1e-3f)), 1, kMaxSide);
  const int step = p < 64 ? 2 : p < 256 ? 4 : 8;
  return std::min(kMaxSide, (p + step - 1) / step * step);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, RasterPool& pool, Log& log, bool software, std::size_t budgetBytes)
    : renderer_(renderer), pool_(&pool), log_(&log), software_(software), budget_(budgetBytes) {}

namespace {

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Whether every pixel is opaque but for some that are partly covered in the outermost columns
// and rows: where a drawing fitted into whole pixels ends between two (a background's edge).
bool OpaqueInside(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = Row(s, y);
    const bool edgeRow = y == 0 || y == s->h - 1;
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = row[x] >> 24;
      if (a != 0xff && (a == 0 || !(edgeRow || x == 0 || x == s->w - 1))) return false;
    }
  }
  return true;
}

}  // namespace

// A surface for direct blits: blended and run-length encoded on its first blit, or, when it is
// opaque (a background), copied as it is, which needs no encoding and is faster still. Such a
// copy's fraction of a pixel at the edge is drawn solid. One too big for variants is also kept in
// the window's usual format, so that copying it is a plain copy of each row; a blit that clips
// it (a background partly in view) reads only the rows it shows, where run-length encoded
// pixels would be walked through from the top. Readied already, it is either of those.
SDL_Surface* SpriteCache::ForBlits(SDL_Surface* argb) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(argb, &mode);
  if (SDL_HasSurfaceRLE(argb) || mode == SDL_BLENDMODE_NONE) return argb;
  if (!OpaqueInside(argb)) {
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(argb, 1);
    return argb;
  }
  for (int y = 0; y < argb->h; ++y)
    for (Uint32* p = Row(argb, y); p != Row(argb, y) + argb->w; ++p) *p |= 0xff000000u;
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
  if (argb->w * argb->h <= SpriteCache::kMaxVariantPixels) return argb;
  SDL_Surface* xrgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0);
  if (!xrgb) return argb;
  SDL_FreeSurface(argb);
  SDL_SetSurfaceBlendMode(xrgb, SDL_BLENDMODE_NONE);
  return xrgb;
}

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_) Free(e);
  if (checker_) SDL_DestroyTexture(checker_);
}

void SpriteCache::Free(Entry& e) {
  for (auto& [k, v] : e.variants) SDL_FreeSurface(v.image.surface);
  e.variants.clear();
  if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  if (e.image.surface) SDL_FreeSurface(e.image.surface);
  e.image = {};
}

bool SpriteCache::Usable(const std::string& asset) {
  if (unusable_.count(asset)) return false;
  if (pool_->Source(asset)) return true;
  log_->Error("sprites: cannot read '" + pool_->AssetsDir() + "/sprites/" + asset + ".svg'; showing a placeholder for '" +
              asset + "'");
  unusable_.insert(asset);
  return false;
}

std::string SpriteCache::PoolKey(const RasterKey& k) {
  return k.asset + '\n' + k.paint + '\n' + std::to_string(k.w) + "x" + std::to_string(k.h);
}

std::string SpriteCache::Key(const Sprite& sprite, float width, float height) { return PoolKey(MakeKey(sprite, width, height)); }

std::optional<Vec2> SpriteCache::LargerRaster(const Sprite& sprite, float width, float height) const {
  const std::string prefix = sprite.asset + '\n' + sprite.paint + '\n';
  std::optional<Vec2> best;
  auto consider = [&](const std::string& key) {
    if (key.compare(0, prefix.size(), prefix) != 0) return;
    const auto x = key.find('x', prefix.size());
    if (x == std::string::npos) return;
    const float w = std::strtof(key.c_str() + prefix.size(), nullptr), h = std::strtof(key.c_str() + x + 1, nullptr);
    if (w < width || h < height || w > 2 * width || h > 2 * height) return;
    if (!best || w * h < best->x * best->y) best = Vec2{w, h};
  };
  for (const auto& [key, e] : entries_) {
    if (key.asset != sprite.asset || key.paint != sprite.paint) continue;
    const float w = static_cast<float>(key.w), h = static_cast<float>(key.h);
    if (w < width || h < height || w > 2 * width || h > 2 * height) continue;
    if (!best || w * h < best->x * best->y) best = Vec2{w, h};
  }
  pool_->ForEachPending(consider);
  return best;
}

void SpriteCache::Prefetch(const Sprite& sprite, float width, float height) {
  if (sprite.Empty() || unusable_.count(sprite.asset)) return;
  const RasterKey rk = MakeKey(sprite, width, height);
  if (entries_.count(rk)) return;
  const std::string key = PoolKey(rk);
  if (pool_->Pending(key)) return;
  if (!sprite.paint.empty() && !ParseHexColor(sprite.paint) && badPaints_.insert(sprite.paint).second)
    log_->Error("sprites: paint '" + sprite.paint + "' is not #rrggbb; drawing sprites with it unpainted");
  pool_->Submit(key, sprite.asset, sprite.paint, Bucket(width), Bucket(height));
}

SpriteImage SpriteCache::Checker() {
  if (!checker_) {
    // 4 x 4 cells of magenta and dark grey: unmistakably "missing". Cells of 16 pixels keep
    // their edges sharp whatever filter stretches them.
    constexpr int kCell = 16, kSide = 4 * kCell;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) px[y * (s->pitch / 4) + x] = ((x / kCell + y / kCell) % 2) ? 0xffff00ffu : 0xff303030u;
    checker_ = Upload(renderer_, s, SDL_ScaleModeNearest);
    SDL_FreeSurface(s);
  }
  return {nullptr, checker_, 64, 64, true};
}

SpriteCache::Entry* SpriteCache::Find(const Sprite& sprite, float width, float height) {
  RasterKey rk = MakeKey(sprite, width, height);
  if (auto it = entries_.find(rk); it != entries_.end()) {
    Entry& e = it->second;
    e.lastFrame = frame_;
    lru_.splice(lru_.begin(), lru_, e.lru);
    return &e;
  }
  const std::string key = PoolKey(rk);
  if (!pool_->Pending(key)) {
    if (!Usable(sprite.asset)) return nullptr;
    Prefetch(sprite, width, height);
  }
  // The surface fits inside the bucket keeping the drawing's own shape.
  SDL_Surface* argb = pool_->Take(key);
  ++rasterised_;
  if (!argb) {
    if (unusable_.insert(sprite.asset).second)
      log_->Error("sprites: '" + pool_->AssetsDir() + "/sprites/" + sprite.asset +
                  ".svg' is not a usable SVG; showing a placeholder");
    return nullptr;
  }
  Entry e;
  e.image = {nullptr, nullptr, argb->w, argb->h, false};
  e.bytes = static_cast<std::size_t>(argb->w) * argb->h * 4;
  if (software_) {
    e.image.surface = ForBlits(argb);
  } else {
    e.image.texture = Upload(renderer_, argb, SDL_ScaleModeLinear);
    SDL_FreeSurface(argb);
    if (!e.image.texture) {
      log_->Error("sprites: cannot make a texture for '" + sprite.asset + "' (" + SDL_GetError() + "); showing a placeholder");
      unusable_.insert(sprite.asset);
      return nullptr;
    }
  }
  e.lastFrame = frame_;
  lru_.push_front(rk);
  e.lru = lru_.begin();
  bytes_ += e.bytes;
  return &entries_.emplace(std::move(rk), std::move(e)).first->second;
}

SpriteImage SpriteCache::Get(const Sprite& sprite, float width, float height, bool texture) {
  if (sprite.Empty()) return {};
  Entry* e = Find(sprite, width, height);
  if (!e) return Checker();
  if (texture && !e->image.texture) {
    e->image.texture = Upload(renderer_, e->image.surface, SDL_ScaleModeLinear);
    if (e->image.texture) {
      e->bytes += static_cast<std::size_t>(e->image.width) * e->image.height * 4;
      bytes_ += static_cast<std::size_t>(e->image.width) * e->image.height * 4;
    }
  }
  return e->image;
}

SpriteImage SpriteCache::Variant(const Sprite& sprite, float width, float height, const SpriteVariant& look, bool make) {
  if (sprite.Empty() || !software_) return {};
  Entry* e = Find(sprite, width, height);
  if (!e || !e->image.surface || e->image.width * e->image.height > kMaxVariantPixels) return {};
  auto found = e->variants.find(look.Key());
  if (found == e->variants.end() && !make) return {};
  Baked& made = e->variants[look.Key()];
  if (!made.image.surface) {
    ++made_;
    const Uint32 c = look.rgba;
    const Color tint{(c >> 24) / 255.0f, ((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f};
    // Locking undoes the blit surface's run-length encoding for a moment (it is encoded again
    // on its next blit), so no second copy of the pixels is kept for variants.
    SDL_Surface* base = e->image.surface;
    SDL_Surface* s = nullptr;
    if (SDL_LockSurface(base) == 0) {
      s = TransformSurface(base, static_cast<float>(look.degrees), look.flipX, look.flipY, tint);
      SDL_UnlockSurface(base);
    }
    if (!s) {
      e->variants.erase(look.Key());
      return {};
    }
    if (look.plain) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    else ForBlits(s);
    made.image = {s, nullptr, s->w, s->h, false};
    made.bytes = static_cast<std::size_t>(s->w) * s->h * 4;
    e->bytes += made.bytes;
    bytes_ += made.bytes;
  }
  made.lastFrame = frame_;
  return made.image;
}

void SpriteCache::FreeVariantsIdleLongerThan(std::uint64_t now, std::uint64_t maxIdle) {
  for (auto& [key, e] : entries_) {
    for (auto it = e.variants.begin(); it != e.variants.end();) {
      if (now - it->second.lastFrame > maxIdle) {
        SDL_FreeSurface(it->second.image.surface);
        e.bytes -= it->second.bytes;
        bytes_ -= it->second.bytes;
        it = e.variants.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SpriteCache::FreeLeastRecent() {
  auto it = entries_.find(lru_.back());
  bytes_ -= it->second.bytes;
  Free(it->second);
  entries_.erase(it);
  lru_.pop_back();
}

void SpriteCache::EndFrame() {
  FreeVariantsIdleLongerThan(frame_, kVariantFrames);
  while (!lru_.empty()) {
    const std::uint64_t idle = frame_ - entries_.find(lru_.back())->second.lastFrame;
    if (idle == 0 || (bytes_ <= budget_ && idle < kIdleFrames)) break;  // in use, or recent and within budget
    FreeLeastRecent();
  }
  ++frame_;
}

void SpriteCache::DropUnused() {
  const std::uint64_t drawn = frame_ - 1;  // the frame EndFrame closed
  FreeVariantsIdleLongerThan(drawn, 0);
  while (!lru_.empty() && entries_.find(lru_.back())->second.lastFrame < drawn) FreeLeastRecent();
}

}  // namespace ss
