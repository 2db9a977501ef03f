/*
 * Each frame this decides whether the pointer may steer, turns its screen point into a world
 * target no lower than the limit, and takes one step of bounded length towards it.
 */
#include "presentation/MouseMove.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/UiInput.h"

namespace ss {

void MouseMove::OnFrame() {
  const Pointer& pointer = GetEngine().GetInput().GetPointer();
  const bool steers = pointer.held ? !GetScene().pointerOnControl
                                   : pointer.hovering && !ControlAt(GetScene(), pointer.position);
  if (!steers) return;
  const Camera* cam = Camera::Main(GetScene());
  if (!cam) return;
  const Vec3 world = cam->ScreenToWorld(pointer.position);
  const Vec3 p = Object().Position();
  const float lowest = cam->Object().Position().y + lowestViewY;
  const Vec3 target{world.x, std::max(world.y, lowest), p.z};
  const Vec3 d = target - p;
  const float dist = d.Length();
  const float step = moveSpeed * DeltaTime();
  // Landing on the target once it is within one step prevents overshoot, and also catches a
  // distance of 0 before it would divide the step.
  Object().SetPosition(dist <= step ? target : p + d * (step / dist));
}

}  // namespace ss
