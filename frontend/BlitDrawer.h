#pragma once
// The software renderer's back end: draws straight onto the window's surface where it can, in
// order with the renderer's queued drawing. Sprites are blitted at their raster size (a few
// percent off at most) and, once their angle (to 2 degrees), mirroring and tint have held for a
// few frames, from CPU-made variants, so nearly every sprite is one run-length-encoded blit;
// sprites that keep turning are turned onto the window as drawn. Sprites and labels drawn at
// another size than their image's (popping in, squashing) or fading are blended from plain
// pixels, without smoothing; plain labels are blitted; trails are filled directly. The rest goes
// the texture way.
#include <cstdint>
#include <unordered_map>

#include "frontend/DrawBackEnd.h"
#include "frontend/TextureDrawer.h"

struct SDL_Rect;
struct SDL_Surface;

namespace ss {

class BlitDrawer final : public DrawBackEnd {
 public:
  BlitDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, ShapeCache& shapes, SDL_Surface* target)
      : textures_(renderer, sprites, texts, shapes), sprites_(&sprites), texts_(&texts), target_(target) {}

  void Begin(const DrawList& list) override;
  void Sprite(const DrawItem& item, Vec2 raster) override;
  void Label(const DrawItem& item, int linePx) override;
  void Field(const DrawItem& item) override { textures_.Field(item); }
  void Trail(const DrawItem& item) override;

 private:
  /// With `alpha` below 255 or a `scale` other than 1, `image` is a plain variant, blended with
  /// that alpha on top of its own and stretched by that scale about the centre.
  void Blit(SDL_Surface* image, float centreX, float centreY, int alpha = 255, float scale = 1);
  /// As Blit, but false, drawing nothing, where blending needs pixels `image` no longer has as
  /// they are (run-length encoded by a plain blit).
  bool Blend(SDL_Surface* image, float centreX, float centreY, int alpha, float scale);
  /// The sprite's raster `image` turned, mirrored, tinted and stretched by `scale` onto the
  /// window, without smoothing; false, drawing nothing, where `image` has no plain pixels (run-
  /// length encoded by a plain blit).
  bool Turn(SDL_Surface* image, const DrawItem& item, float scale);
  /// Runs the renderer's queued drawing and clips the window's surface to the view, for drawing
  /// straight onto it; returns that clip.
  SDL_Rect Direct();

  TextureDrawer textures_;  ///< the texture way, for what is not blitted
  SpriteCache* sprites_;
  TextCache* texts_;
  SDL_Surface* target_;
  /// Per sprite: how long its look (variant key) has held; entries not drawn lately are swept.
  struct Held {
    std::uint64_t key = 0;
    int frames = 0;
    std::uint64_t frame = 0;  ///< last frame it was drawn
  };
  std::unordered_map<const void*, Held> held_;
  std::uint64_t frame_ = 0;
  int variantsMade_ = 0;  ///< this frame
};

}  // namespace ss
