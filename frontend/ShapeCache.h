#pragma once
// Smooth-edged panels for the front end's own drawing (input boxes, the advert card, the banner,
// the close button): each shape is written as a tiny SVG and rasterised with anti-aliasing at its
// pixel size, then kept while it is drawn every frame.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Vec.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ss {

struct Panel {
  float width = 0, height = 0;  ///< output pixels
  float radius = 0;             ///< corner radius, output pixels; half the height makes a pill
  Color fill = Color::White();
  Color stroke{0, 0, 0, 0};  ///< border, drawn when alpha > 0
  float strokeWidth = 0;
  bool cross = false;  ///< a white X over the fill (a close button)
};

class ShapeCache {
 public:
  explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  /// Draws `panel` with its top-left corner at (x, y) output pixels.
  void Draw(const Panel& panel, float x, float y);
  /// Frees the shapes not drawn since the last call.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace ss
