#pragma once
// Draws a draw list with the renderer's textures: the back end where there is a GPU, and the
// software one's way for what it cannot blit (BlitDrawer holds one). Sprites keep their
// drawing's proportions inside their box (a placeholder fills it); a raster bigger than wanted
// (a size animating) is drawn scaled down; trails are triangle strips.
#include "frontend/DrawBackEnd.h"
#include "platform/core/Vec.h"
#include "platform/draw/DrawList.h"

struct SDL_Renderer;

namespace ss {

class ShapeCache;
class SpriteCache;
class TextCache;
struct SpriteImage;

class TextureDrawer final : public DrawBackEnd {
 public:
  /// 1, or less when a label's text drawn `w` x `h` pixels would be bigger than its fit box; never
  /// below kSmallestFit.
  static float FitOf(const DrawItem& item, float w, float h);
  /// The least a label is shrunk to fit its box: 60 % of its own size.
  static constexpr float kSmallestFit = 0.6f;
  TextureDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, ShapeCache& shapes)
      : renderer_(renderer), sprites_(&sprites), texts_(&texts), shapes_(&shapes) {}
  TextureDrawer(const TextureDrawer&) = delete;
  TextureDrawer& operator=(const TextureDrawer&) = delete;

  void Begin(const DrawList& list) override;
  void Sprite(const DrawItem& item, Vec2 raster) override;
  void Label(const DrawItem& item, int linePx) override;
  void Field(const DrawItem& item) override;
  void Trail(const DrawItem& item) override;

  /// Runs the renderer's drawing queued so far, so that drawing straight onto its surface comes
  /// after it.
  void Flush();
  /// The letterbox of the list being drawn.
  const Letterbox& Box() const { return box_; }

  /// Copies a sprite's image. `rasterSize`: at the raster's own pixel size (as a blit would);
  /// `nearest`: a turned copy without smoothing.
  void CopySprite(const DrawItem& item, Vec2 raster, const SpriteImage& img, bool rasterSize, bool nearest);
  /// Whether the raster is the one the item's box wants (no size animation in progress).
  static bool Exact(const DrawItem& item, Vec2 raster);
  /// The scale from an image of `raster` to the item's box, keeping the drawing's proportions:
  /// about 1 for an image of the exact raster, less for a bigger one (a size animating).
  static float RasterFit(const DrawItem& item, Vec2 raster, const SpriteImage& img);
  /// A label's style rendered at `linePx` (its wrap width scaled alike), to be drawn scaled back.
  static TextStyle AtLinePx(const DrawItem& item, int linePx);
  /// The scale a label's image of `w` x `h` pixels, rendered at `linePx`, is drawn at: back to
  /// the item's line height, within its fit box, times its look's scale.
  static float LabelScale(const DrawItem& item, int linePx, int w, int h);
  /// Where a label's image of width `w` starts, by its alignment about the anchor.
  static float LeftOf(const DrawItem& item, float w);

 private:
  SDL_Renderer* renderer_;
  SpriteCache* sprites_;
  TextCache* texts_;
  ShapeCache* shapes_;
  Letterbox box_;
  bool queued_ = false;  ///< the renderer has drawing not yet run
};

}  // namespace ss
