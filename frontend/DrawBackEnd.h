#pragma once
// What draws a frame's draw list for SceneDrawer, one item at a time. Two implementations,
// chosen in one place (Frontend::MakeDrawing): TextureDrawer, the renderer's textures where
// there is a GPU, and BlitDrawer, blits straight onto the window's surface in software.
#include "platform/core/Vec.h"
#include "platform/draw/DrawList.h"

namespace ss {

class DrawBackEnd {
 public:
  virtual ~DrawBackEnd() = default;
  /// Black bars outside the view, the background inside it, and the view as the clip.
  virtual void Begin(const DrawList& list) = 0;
  /// `raster`: the raster size to draw with (SceneDrawer chooses it across frames).
  virtual void Sprite(const DrawItem& item, Vec2 raster) = 0;
  /// `linePx`: the line height of the image to draw, scaled to the item's own.
  virtual void Label(const DrawItem& item, int linePx) = 0;
  virtual void Field(const DrawItem& item) = 0;
  virtual void Trail(const DrawItem& item) = 0;
};

}  // namespace ss
