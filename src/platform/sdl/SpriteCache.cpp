/*
 * Turns SVG sprites into images of the requested size and keeps them for later frames. Get and
 * Variant both go through Find, which returns a cached entry or rasterises a new one from the text
 * that SourceOf reads. With a GPU an entry holds a texture; in software mode it holds a surface
 * for blits and, if small enough, a plain copy from which turned, flipped or tinted variants are
 * made. All of them count towards one byte total, which EndFrame brings back towards the budget.
 * EndFrame must close every frame, because its counter tells what is still in use.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/sdl/SurfaceTransform.h"
#include "platform/sdl/SvgPaint.h"

namespace ss {

namespace {

// Variants unused for more than this many frames are freed: one last used in frame 100 survives
// the end of frame 160 and goes at the end of 161.
constexpr std::uint64_t kVariantFrames = 60;

// ARGB8888 matches the usual window format, so the software renderer blits without converting.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* argb, SDL_ScaleMode mode) {
  // Accepts null and returns null, and leaves the surface with the caller, who must still free it.
  if (!argb) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
  }
  return t;
}

}  // namespace

// Rounds a size up to a step that grows with it, so small changes in size reuse an entry: 33
// becomes 34, 101 becomes 104 and 300 becomes 304. The small subtraction stops float noise from
// pushing a whole number up to the next one.
int SpriteCache::Bucket(float pixels) {
  const int p = std::clamp(static_cast<int>(std::ceil(pixels - 1e-3f)), 1, kMaxSide);
  const int step = p < 64 ? 2 : p < 256 ? 4 : 8;
  return std::min(kMaxSide, (p + step - 1) / step * step);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assetsDir, Log& log, bool software, std::size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(assetsDir)), log_(&log), software_(software), budget_(budgetBytes) {}

namespace {

// A surface for direct blits: blended, run-length encoded on its first blit.
SDL_Surface* ForBlits(SDL_Surface* argb) {
  // Changes the given surface in place and returns the same pointer, so ownership does not move.
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(argb, 1);
  return argb;
}

}  // namespace

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_) Free(e);
  if (checker_) SDL_DestroyTexture(checker_);
}

// Releases the images but leaves the byte total alone; EndFrame subtracts the entry's bytes before
// calling this.
void SpriteCache::Free(Entry& e) {
  for (auto& [k, v] : e.variants) SDL_FreeSurface(v.image.surface);
  e.variants.clear();
  if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  if (e.image.surface) SDL_FreeSurface(e.image.surface);
  if (e.pixels) SDL_FreeSurface(e.pixels);
  e.image = {};
  e.pixels = nullptr;
}

// Failures are stored as well, so a missing or empty file is read and reported only once.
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

SpriteImage SpriteCache::Checker() {
  // Made on first need and kept until the cache is destroyed, outside the budget.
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
  // The key holds the rounded sizes, so a 33 x 33 request and a 34 x 34 one share an entry.
  const int w = Bucket(width), h = Bucket(height);
  std::string key = sprite.asset;
  key += '\n';
  key += sprite.paint;
  key += '\n';
  key += std::to_string(w) + "x" + std::to_string(h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& e = it->second;
    e.lastFrame = frame_;
    // Splicing moves the node without invalidating the iterator stored in the entry.
    lru_.splice(lru_.begin(), lru_, e.lru);
    return &e;
  }
  Source& source = SourceOf(sprite.asset);
  if (!source.usable) return nullptr;
  std::string text = source.text;
  if (!sprite.paint.empty()) {
    if (ParseHexColor(sprite.paint)) {
      // Painting works on a copy, as the source text serves every paint of this asset.
      text = PaintSvg(source.text, sprite.paint);
    } else if (badPaints_.insert(sprite.paint).second) {
      log_->Error("sprites: paint '" + sprite.paint + "' is not #rrggbb; drawing sprites with it unpainted");
    }
  }
  // SDL reads directly from this string without copying it, so the string must live until the
  // raster is made.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // The surface fits inside w x h keeping the drawing's own shape.
  SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  ++rasterised_;
  SDL_Surface* argb = raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raster) SDL_FreeSurface(raster);
  if (!argb) {
    log_->Error("sprites: '" + dir_ + "/sprites/" + sprite.asset + ".svg' is not a usable SVG (" + IMG_GetError() +
                "); showing a placeholder");
    // Marking the source unusable makes later requests for this asset, at sizes not yet cached,
    // return early without logging again.
    source.usable = false;
    source.text.clear();
    return nullptr;
  }
  Entry e;
  e.image = {nullptr, nullptr, argb->w, argb->h, false};
  e.bytes = static_cast<std::size_t>(argb->w) * argb->h * 4;
  if (software_) {
    // Larger images get no plain copy, and therefore no variants, which saves doubling their
    // memory.
    if (argb->w * argb->h <= kMaxVariantPixels) {
      e.pixels = SDL_DuplicateSurface(argb);
      // A 64 x 64 image takes 16384 bytes, or 32768 with its copy.
      if (e.pixels) e.bytes *= 2;
    }
    e.image.surface = ForBlits(argb);
  } else {
    e.image.texture = Upload(renderer_, argb, SDL_ScaleModeLinear);
    SDL_FreeSurface(argb);
    if (!e.image.texture) {
      log_->Error("sprites: cannot make a texture for '" + sprite.asset + "' (" + SDL_GetError() + "); showing a placeholder");
      source.usable = false;
      return nullptr;
    }
  }
  e.lastFrame = frame_;
  // Every entry has exactly one node in this list, which is what lets EndFrame look up the last
  // key without checking the result.
  lru_.push_front(key);
  e.lru = lru_.begin();
  bytes_ += e.bytes;
  return &entries_.emplace(std::move(key), std::move(e)).first->second;
}

SpriteImage SpriteCache::Get(const Sprite& sprite, float width, float height, bool texture) {
  if (sprite.Empty()) return {};
  Entry* e = Find(sprite, width, height);
  if (!e) return Checker();
  // Only software entries get here without a texture. It is made on first request, kept with the
  // entry and added to both byte counts.
  if (texture && !e->image.texture) {
    // Locking the blit surface undoes its run-length encoding; the plain copy is cheaper.
    SDL_Surface* from = e->pixels ? e->pixels : e->image.surface;
    e->image.texture = Upload(renderer_, from, SDL_ScaleModeLinear);
    if (e->image.texture) {
      e->bytes += static_cast<std::size_t>(e->image.width) * e->image.height * 4;
      bytes_ += static_cast<std::size_t>(e->image.width) * e->image.height * 4;
    }
  }
  return e->image;
}

// An empty result means that no variant is available and the caller must draw some other way. With
// `make` false only a variant that already exists is returned.
SpriteImage SpriteCache::Variant(const Sprite& sprite, float width, float height, const SpriteVariant& look, bool make) {
  if (sprite.Empty() || !software_) return {};
  Entry* e = Find(sprite, width, height);
  if (!e || !e->pixels) return {};
  auto found = e->variants.find(look.Key());
  if (found == e->variants.end() && !make) return {};
  // This inserts an empty slot when there is none, so a failed transform below has to erase it
  // again.
  Baked& made = e->variants[look.Key()];
  if (!made.image.surface) {
    ++made_;
    const Uint32 c = look.rgba;
    // Red sits in the top byte and alpha in the lowest: 0xff8000ff gives 1, about 0.5, 0 and 1.
    const Color tint{(c >> 24) / 255.0f, ((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f};
    SDL_Surface* s = TransformSurface(e->pixels, static_cast<float>(look.degrees), look.flipX, look.flipY, tint);
    if (!s) {
      e->variants.erase(look.Key());
      return {};
    }
    made.image = {ForBlits(s), nullptr, s->w, s->h, false};
    made.bytes = static_cast<std::size_t>(s->w) * s->h * 4;
    // Counted in the entry and in the total, so that evicting the entry also takes its variants
    // off the total.
    e->bytes += made.bytes;
    bytes_ += made.bytes;
  }
  made.lastFrame = frame_;
  return made.image;
}

void SpriteCache::EndFrame() {
  for (auto& [key, e] : entries_) {
    for (auto it = e.variants.begin(); it != e.variants.end();) {
      if (frame_ - it->second.lastFrame > kVariantFrames) {
        SDL_FreeSurface(it->second.image.surface);
        e.bytes -= it->second.bytes;
        bytes_ -= it->second.bytes;
        it = e.variants.erase(it);
      } else {
        ++it;
      }
    }
  }
  while (bytes_ > budget_ && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    // The list is ordered by last use, so if its tail was used this frame, so was everything
    // before it. The total may then stay above the budget.
    if (it->second.lastFrame == frame_) break;  // everything left is in use
    bytes_ -= it->second.bytes;
    Free(it->second);
    entries_.erase(it);
    lru_.pop_back();
  }
  // Advanced last, so the checks above still compare with the frame that has just been drawn.
  ++frame_;
}

}  // namespace ss
