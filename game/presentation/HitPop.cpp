/*
 * Floats its object up the screen by adding two movements each frame: the camera's own shift and
 * the next step of an eased rise. Both are applied as differences from the last frame.
 */
#include "presentation/HitPop.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

void HitPop::OnStart() {
  if (Camera* cam = Camera::Main(GetScene())) {
    view_ = cam->Object().Handle();
    // Taken here so the first frame adds only the camera's movement since now, not its whole
    // position.
    lastView_ = cam->Object().Position();
  }
  if (auto* pop = Object().Get<Animator>()) pop->SetTrigger("Pop");
}

void HitPop::OnFrame() {
  const float dt = DeltaTime();
  age_ += dt;
  GameObject& self = Object();
  Vec3 move{};
  if (GameObject* view = view_.Get()) {
    const Vec3 now = view->Position();
    move = now - lastView_;
    lastView_ = now;
  }
  const float p = std::min(1.0f, age_ / riseTime);
  const bool calm = GetEngine().calmScreens;  // then it stays put and only fades
  // The rise slows towards its end: halfway through riseTime it has covered 0.75 of rise. Only the
  // part beyond risen_ is added.
  const float target = calm ? 0 : rise * (1 - (1 - p) * (1 - p));
  move.y += target - risen_;
  risen_ = target;
  self.SetPosition(self.Position() + move);
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& c = self.Child(i);
    if (c.Get<SpriteDisplay>() && !calm) c.localRotation += spin * dt;
  }
}

}  // namespace ss
