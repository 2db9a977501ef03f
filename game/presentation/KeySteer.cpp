#include "presentation/KeySteer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"

namespace ss {

void KeySteer::OnStart() { GetScene().arrowsSteer = true; }

void KeySteer::OnFrame() {
  const float held = GetEngine().GetInput().Steering();
  const float dt = DeltaTime();
  if (held == 0 || dt <= 0) {
    speed_ = 0;
    return;
  }
  const float target = held * topSpeed;
  // Turning round starts again from standing, as a tap the other way should only nudge too.
  if (speed_ * target < 0) speed_ = 0;
  const float accel = topSpeed / std::max(runUp, 1e-3f);
  speed_ = target > speed_ ? std::min(target, speed_ + accel * dt) : std::max(target, speed_ - accel * dt);
  const Camera* cam = Camera::Main(GetScene());
  Vec3 p = Object().Position();
  float x = p.x + speed_ * dt;
  if (cam) {
    const float centre = cam->Object().Position().x;
    const float reach = std::max(0.0f, cam->HalfWidth() - halfWidth);
    x = std::clamp(x, centre - reach, centre + reach);
  }
  if (x == p.x) speed_ = 0;  // at a lane's end
  p.x = x;
  Object().SetPosition(p);
}

}  // namespace ss
