#pragma once
// What a frame of the scene looks like, as plain data: the view's background and, in drawing
// order, every sprite display, text label, input field and trail of an object active in the
// hierarchy, placed in output pixels through the main camera and the letterbox. The order is the
// sorting order, creation order breaking ties. An object's Animator (tint, scale, offset) and a
// held Button (6% smaller, darker) change the look of the object's drawables and those of its
// children; a negative scale mirrors. The front end's back ends draw it; nothing here needs a
// window, so tests check it directly.
#include <cstdint>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/draw/Letterbox.h"
#include "platform/draw/TextStyle.h"
#include "platform/draw/ViewMapping.h"
#include "platform/media/Sprite.h"

namespace ss {

class Component;
class Scene;

/// One point of a trail's strip: two of them (either side of the line) per trail point.
struct StripVertex {
  Vec2 position;  ///< output pixels
  Color color;    ///< the trail's tint, fading towards its tail
};

struct DrawItem {
  enum class Kind { Sprite, Label, Field, Trail };
  Kind kind = Kind::Sprite;
  /// The component drawn: the same one frame after frame, so back ends keep state per item.
  const Component* source = nullptr;
  /// Output pixels: the centre (labels: the anchor their alignment hangs from).
  Vec2 centre;
  Color tint = Color::White();  ///< sprites: their own tint too; labels and fields: the look's only
  float scale = 1;              ///< the look's scale, on top of `size`
  float degrees = 0;            ///< clockwise on screen
  bool flipX = false, flipY = false;

  /// Sprites: their box in output pixels before the look's scale (what a raster is made for).
  /// Fields: their box with it.
  Vec2 size;
  Sprite sprite;  ///< sprites

  /// Labels: the text as rendered at this letterbox. Fields: the shown text (the placeholder,
  /// greyed, while empty).
  TextStyle text;
  /// Labels: the box their text must stay inside, output pixels before the look's scale; a text
  /// that comes out bigger (a long translation) is drawn smaller. 0 in a dimension: no limit.
  Vec2 fit;
  bool empty = false;    ///< fields: showing the placeholder
  bool focused = false;  ///< fields
  bool caret = false;    ///< fields: the blinking caret is on in this frame

  std::vector<StripVertex> strip;  ///< trails: newest point first, pairs of vertices
};

struct DrawList {
  Letterbox box;
  /// The main camera's background (a default camera's without one); with alpha 0 the scene
  /// covers the view itself.
  Color background;
  std::vector<DrawItem> items;

  /// `wallSeconds` drives the caret's blink (it blinks even while the game holds).
  static DrawList Of(const Scene& scene, const Letterbox& box, double wallSeconds);
};

}  // namespace ss
