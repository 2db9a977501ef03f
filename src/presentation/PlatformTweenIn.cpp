/*
 * One routine, begun by the start hook, writes the curve's value to all three scale axes.
 */
#include "presentation/PlatformTweenIn.h"

#include "platform/core/GameObject.h"

namespace ss {

void PlatformTweenIn::OnStart() { StartRoutine(TweenIn()); }

Routine PlatformTweenIn::TweenIn() {
  float t = 0;
  const float end = TweenInCurve.LastKeyTime();
  while (t < end) {
    // Looked up anew after each wait: with no target, time still runs on.
    if (GameObject* o = SpriteObject.Get()) {
      const float s = TweenInCurve.Evaluate(t);
      o->localScale = {s, s, s};
    }
    t += DeltaTime();
    co_await NextFrame();
  }
  if (GameObject* o = SpriteObject.Get()) o->localScale = {1, 1, 1};
}

}  // namespace ss
