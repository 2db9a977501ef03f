#pragma once
// Sprite textures rasterised from the SVG files under ASSETS/sprites at the size they are drawn
// at, so they are sharp on any screen. Each file is read once; each (asset, paint, size rounded
// up to a step) is rasterised once and kept while it is used, within a memory budget. A missing
// or broken file logs one error line per asset and shows a magenta checker instead.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/media/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ss {

class Log;

class SpriteCache {
 public:
  /// Sizes are rounded up to a multiple of this many pixels.
  static constexpr int kStep = 8;
  /// The largest rasterised side, in pixels.
  static constexpr int kMaxSide = 4096;

  SpriteCache(SDL_Renderer* renderer, std::string assetsDir, Log& log, std::size_t budgetBytes = 16u << 20);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// A texture for `sprite` to be drawn into about `width` x `height` output pixels; never null
  /// (the checker when the asset cannot be drawn). Valid until the next EndFrame().
  SDL_Texture* Get(const Sprite& sprite, float width, float height);
  /// Frees the least recently used textures beyond the budget (never one used this frame).
  void EndFrame();

  std::size_t Bytes() const { return bytes_; }
  std::size_t Count() const { return entries_.size(); }
  /// Rasterisations so far (a cache miss each).
  std::uint64_t Rasterised() const { return rasterised_; }

 private:
  struct Source {
    std::string text;
    bool usable = false;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    std::list<std::string>::iterator lru;
  };
  Source& SourceOf(const std::string& asset);
  SDL_Texture* Rasterise(const Source& source, const std::string& paint, int w, int h);
  SDL_Texture* Checker();

  SDL_Renderer* renderer_;
  std::string dir_;
  Log* log_;
  std::size_t budget_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;  ///< most recently used first
  std::set<std::string> badPaints_;
  SDL_Texture* checker_ = nullptr;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterised_ = 0;
};

}  // namespace ss
