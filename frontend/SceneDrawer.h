#pragma once
// Draws the active scene's media state into the letterboxed view: sprite displays, text labels,
// input fields and trails in one list by sorting order (creation order breaks ties), seen through
// the main camera. An object's Animator (tint, scale, offset) and a held Button (6% smaller,
// darker) change the look of the object's drawables and those of its children. Objects that are
// not active in the hierarchy are not drawn.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/media/Sprite.h"
#include "frontend/Letterbox.h"
#include "frontend/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ss {

class GameObject;
class InputField;
class Scene;
class ShapeCache;
class SpriteCache;
class TextCache;
class TextLabel;
class TrailEmitter;
class SpriteDisplay;

/// Where drawables land: world or camera-relative units to logical pixels.
struct ViewMapping {
  Vec3 cameraPosition{};
  float pixelsPerUnit = 96;  ///< logical pixels per world unit

  static ViewMapping Of(const Scene& scene);
  Vec2 ToLogical(Space space, Vec2 p) const;
};

class SceneDrawer {
 public:
  /// `target`: the software renderer's surface (null with a GPU). Sprites are then blitted onto
  /// it directly at their raster size (a few percent off at most) and, once their angle (to 2
  /// degrees), mirroring and tint have held for a few frames, from CPU-made variants, so nearly
  /// every sprite is one run-length-encoded blit; sprites that keep turning are turned by SDL
  /// without smoothing; trails are filled directly.
  SceneDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, ShapeCache& shapes, SDL_Surface* target)
      : renderer_(renderer), sprites_(&sprites), texts_(&texts), shapes_(&shapes), target_(target) {}

  /// Clears to black, fills the view with the camera's background and draws the scene in it.
  /// `wallSeconds` drives the input caret's blink (it blinks even while the game holds).
  void Draw(const Scene& scene, const Letterbox& box, double wallSeconds);
  /// Every raster the scene's visible sprites need at this letterbox: (sprite, width, height) in
  /// output pixels. Draw starts making them all side by side first; a caller may do so early,
  /// to overlap the work with the rest of start-up.
  static void ForEachRaster(const Scene& scene, const Letterbox& box,
                            const std::function<void(const Sprite&, float, float)>& visit);
  /// The text style of every visible label at this letterbox, as Draw will render it.
  static std::vector<TextStyle> LabelStyles(const Scene& scene, const Letterbox& box);

 private:
  struct Look {
    Vec2 position;  ///< in the drawable's space
    float scale = 1;
    Color tint = Color::White();
  };
  Look LookOf(const GameObject& o) const;
  Vec2 ToOutput(Space space, Vec2 p) const { return box_.ToOutput(view_.ToLogical(space, p)); }
  float UnitsToPixels(float units) const { return units * view_.pixelsPerUnit * box_.scale; }

  /// The raster size to use for a sprite that wants `want` output pixels this frame: while its
  /// size animates it keeps its raster (growing with headroom) and is drawn scaled; once the size
  /// has held for a few frames it settles on an exact raster. Updates the sprite's record.
  /// Also tells whether the raster is the one it drew with last frame (no lookup needed then).
  Vec2 RasterFor(const SpriteDisplay& s, Vec2 want, bool& same);
  void DrawSprite(const SpriteDisplay& s, Vec2 raster);
  void DrawLabel(const TextLabel& l);
  void DrawField(const InputField& f, double wallSeconds);
  void DrawTrail(const TrailEmitter& t, double now);

  SDL_Renderer* renderer_;
  SpriteCache* sprites_;
  TextCache* texts_;
  ShapeCache* shapes_;
  /// Software: draws go straight to target_, in order with the renderer's queued drawing.
  void Blit(SDL_Surface* image, float centreX, float centreY);
  void Flush();

  SDL_Surface* target_;
  bool queued_ = false;  ///< the renderer has drawing not yet run
  // Per sprite, kept across frames (entries not drawn for a while are swept): how long its look
  // (variant key) has held, and its raster size (software renderer and size animations).
  struct Held {
    std::uint64_t key = 0;
    int frames = 0;
  };
  struct Sized {
    Vec2 raster, want;
    int still = 0;  ///< frames the wanted size has held
  };
  struct SpriteState {
    std::uint64_t frame = 0;  ///< last frame it was drawn
    Sprite sprite;
    Sized size;
    Held look;
  };
  std::unordered_map<const SpriteDisplay*, SpriteState> spriteState_;
  struct SizedText {
    int linePx = 0, want = 0;
    int still = 0;
    std::uint64_t frame = 0;
  };
  std::unordered_map<const TextLabel*, SizedText> textState_;
  std::uint64_t frame_ = 0;
  int variantsMade_ = 0;  ///< this frame
  /// As RasterFor, for a label's line height: while it animates the label keeps (or grows with
  /// headroom) its rendered image and is drawn scaled.
  int LinePxFor(const TextLabel& l, const TextStyle& wanted);
  Letterbox box_;
  ViewMapping view_;
};

}  // namespace ss
