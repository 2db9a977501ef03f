#pragma once
// Draws the active scene: its draw list (DrawList) through a back end (DrawBackEnd: textures
// with a GPU, or blits in software). What stays here is what holds across
// frames for both: the raster size each sprite and the line height each label is drawn with. While
// a size animates, a sprite keeps its raster (growing with headroom) and is drawn scaled; once
// the size has held for a few frames it settles on an exact raster. Labels do the same.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Vec.h"
#include "platform/draw/DrawList.h"
#include "platform/media/Sprite.h"

namespace ss {

class DrawBackEnd;
class Scene;
class SpriteCache;
class TextCache;

class SceneDrawer {
 public:
  SceneDrawer(std::unique_ptr<DrawBackEnd> backEnd, SpriteCache& sprites, TextCache& texts);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// Clears to black, fills the view with the camera's background and draws the scene in it.
  /// `wallSeconds` drives the input caret's blink (it blinks even while the game holds).
  void Draw(const Scene& scene, const Letterbox& box, double wallSeconds);
  /// Draws a list made by DrawList::Of. Every raster it needs is started side by side first.
  void Draw(const DrawList& list);

 private:
  /// The raster size to draw a sprite that wants `item.size` this frame with; updates the
  /// sprite's record. Also tells whether it is the one it drew with last frame.
  Vec2 RasterFor(const DrawItem& item, bool& same);
  /// As RasterFor, for a label's line height.
  int LinePxFor(const DrawItem& item);

  SpriteCache* sprites_;
  TextCache* texts_;
  std::unique_ptr<DrawBackEnd> backEnd_;
  struct Sized {
    Vec2 raster, want;
    int still = 0;  ///< frames the wanted size has held
  };
  struct SpriteState {
    std::uint64_t frame = 0;  ///< last frame it was drawn
    Sprite sprite;
    Sized size;
  };
  std::unordered_map<const void*, SpriteState> spriteState_;
  /// By drawing (asset): the size the last one of it settled at. The next one new on screen
  /// below that size (popping in, in another paint) is rasterised at it at once, instead of at
  /// each size it grows through, and so needs no other raster once it settles there.
  std::unordered_map<std::string, Vec2> lastSettled_;
  struct SizedText {
    int linePx = 0, want = 0;
    int still = 0;
    std::uint64_t frame = 0;
  };
  std::unordered_map<const void*, SizedText> textState_;
  std::uint64_t frame_ = 0;
};

}  // namespace ss
