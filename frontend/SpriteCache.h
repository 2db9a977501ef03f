#pragma once
// Sprite textures rasterised from the SVG files under ASSETS/sprites at the size they are drawn
// at, so they are sharp on any screen. Each file is read once; each (asset, paint, size rounded
// up to a step) is rasterised once and kept while it is used, within a memory budget. A missing
// or broken file logs one error line per asset and shows a magenta checker instead.
//
// For the software renderer the rasters are surfaces for direct, run-length-encoded blits
// (transparent runs skipped, opaque runs copied), with a texture made only when one is asked
// for; and the cache keeps turned, mirrored and tinted variants of small sprites, made once on
// the CPU, so that a still sprite is always such a blit.
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Vec.h"
#include "platform/media/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ss {

class Log;
class RasterPool;

struct SpriteImage {
  SDL_Surface* surface = nullptr;  ///< software only: for SDL_BlitSurface
  SDL_Texture* texture = nullptr;  ///< when asked for (always with a GPU renderer)
  int width = 0, height = 0;  ///< pixels
  bool placeholder = false;   ///< the checker: stretch it over the sprite's box
};

/// A variant's look: angle in whole degrees clockwise (0..359), mirroring, tint as RGBA bytes.
/// `plain`: for blits that fade or scale it themselves each frame (a sprite fading out, or
/// squashing), kept as plain pixels rather than run-length encoded.
struct SpriteVariant {
  int degrees = 0;
  bool flipX = false, flipY = false;
  std::uint32_t rgba = 0xffffffffu;
  bool plain = false;
  friend bool operator==(const SpriteVariant&, const SpriteVariant&) = default;
  std::uint64_t Key() const {
    return static_cast<std::uint64_t>(rgba) << 32 | (plain ? 1u << 11 : 0u) | static_cast<std::uint64_t>(degrees) << 2 |
           (flipX ? 1u : 0u) | (flipY ? 2u : 0u);
  }
};

class SpriteCache {
 public:
  /// The largest rasterised side, in pixels.
  static constexpr int kMaxSide = 4096;
  /// Sprites up to this many pixels get CPU-made variants (bigger ones are turned by SDL).
  static constexpr int kMaxVariantPixels = 320 * 320;

  /// `software`: rasters are surfaces for direct blits, with variants (the software renderer).
  /// The pool reads the files and makes the rasters; it outlives the cache.
  SpriteCache(SDL_Renderer* renderer, RasterPool& pool, Log& log, bool software, std::size_t budgetBytes = 8u << 20);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// Readies a raster (ARGB8888) for direct blits; returns the surface to keep in its place. The
  /// pool does it as it makes each raster, so Get finds it done; one not yet readied is readied
  /// there. Safe on any thread for a surface no other thread touches.
  static SDL_Surface* ForBlits(SDL_Surface* argb);

  /// Pixels are rounded up to a step that grows with the size (2 px below 64, then 4, then 8),
  /// so a sprite drawn at its raster size is at most a few percent larger than asked.
  static int Bucket(float pixels);

  /// The cache key of a sprite drawn into about `width` x `height` pixels.
  static std::string Key(const Sprite& sprite, float width, float height);
  /// The size (w, h) of a raster of the same sprite, made or being made, at least `width` x
  /// `height` and at most twice that: one to draw scaled instead of making another.
  std::optional<Vec2> LargerRaster(const Sprite& sprite, float width, float height) const;
  /// Starts making, side by side on the pool's workers, the rasters that Get() will be asked
  /// for with these sizes and does not have yet.
  void Prefetch(const Sprite& sprite, float width, float height);

  /// The sprite rasterised to fit about `width` x `height` output pixels (keeping the drawing's
  /// proportions); the checker (a texture) when it cannot be drawn. `texture`: make sure the
  /// image has a texture too. Valid until the next EndFrame().
  SpriteImage Get(const Sprite& sprite, float width, float height, bool texture = true);
  /// The same raster turned, mirrored and tinted, as a surface; nothing (surface null) when this
  /// cache makes no variants, the sprite is too big for them, or it is not made yet and `make`
  /// is false. The image is centred where the sprite is.
  SpriteImage Variant(const Sprite& sprite, float width, float height, const SpriteVariant& look, bool make);
  /// Variants made so far.
  std::uint64_t Made() const { return made_; }
  /// Frees the least recently used rasters beyond the budget or not drawn for three seconds
  /// (never one used this frame), and variants not drawn for a second.
  void EndFrame();
  /// Frees every raster and variant the frame just ended did not draw: for a picture that will
  /// stay as it is for a while, whatever else is held is only memory.
  void DropUnused();

  /// Rasterisations so far (a cache miss each).
  std::uint64_t Rasterised() const { return rasterised_; }

 private:
  struct Baked {
    SpriteImage image;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };
  /// What a raster is made of: no allocation to look one up for short names.
  struct RasterKey {
    std::string asset, paint;
    int w = 0, h = 0;
    friend bool operator==(const RasterKey&, const RasterKey&) = default;
  };
  struct RasterKeyHash {
    std::size_t operator()(const RasterKey& k) const {
      const std::hash<std::string> h;
      return h(k.asset) ^ (h(k.paint) * 31) ^ (static_cast<std::size_t>(k.w) << 20) ^ static_cast<std::size_t>(k.h);
    }
  };
  static RasterKey MakeKey(const Sprite& sprite, float width, float height) {
    return {sprite.asset, sprite.paint, Bucket(width), Bucket(height)};
  }
  static std::string PoolKey(const RasterKey& k);

  struct Entry {
    SpriteImage image;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    std::list<RasterKey>::iterator lru;
    std::unordered_map<std::uint64_t, Baked> variants;
  };
  /// Whether the asset's file can be used (an error line the first time it cannot).
  bool Usable(const std::string& asset);
  Entry* Find(const Sprite& sprite, float width, float height);
  void Free(Entry& e);
  /// Frees the variants last drawn more than `maxIdle` frames before `now`.
  void FreeVariantsIdleLongerThan(std::uint64_t now, std::uint64_t maxIdle);
  /// Frees the raster at the back of the recency list (which must not be empty).
  void FreeLeastRecent();
  SpriteImage Checker();

  SDL_Renderer* renderer_;
  RasterPool* pool_;
  Log* log_;
  bool software_;
  std::size_t budget_;
  std::set<std::string> unusable_;
  std::unordered_map<RasterKey, Entry, RasterKeyHash> entries_;
  std::list<RasterKey> lru_;  ///< most recently used first
  std::set<std::string> badPaints_;
  SDL_Texture* checker_ = nullptr;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterised_ = 0;
  std::uint64_t made_ = 0;
};

}  // namespace ss
