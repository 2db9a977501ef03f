#pragma once
// An orthographic camera centred on its object. The view always has the engine's 9:16 shape,
// so the aspect ratio is fixed; the orthographic size is half the visible height in world units.
#include "platform/core/Component.h"

namespace ss {

class Scene;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  /// Fills the view before anything is drawn; alpha 0: no fill (the scene covers the view).
  Color background = Color::Hex(0xfdf6e3);

  /// Width over height of the view.
  static float Aspect();
  float HalfWidth() const { return Aspect() * orthographicSize; }
  /// Logical screen pixels (origin top left, y down) to world units, on the camera's plane.
  Vec3 ScreenToWorld(Vec2 screen) const;
  /// Logical screen pixels to the screen space of Space::Screen drawables (camera-relative).
  Vec2 ScreenToView(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  Vec2 ViewToScreen(Vec2 view) const;
  /// Logical pixels per world unit.
  float PixelsPerUnit() const;

  /// The camera of the object tagged "MainCamera", else the first camera of the scene, else null.
  static Camera* Main(const Scene& scene);
};

}  // namespace ss
