/*
 * A coroutine started once scales the object from the curve frame by frame and ends on full size.
 */
#include "presentation/PlatformTweenIn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void PlatformTweenIn::OnStart() { StartRoutine(TweenIn()); }

Routine PlatformTweenIn::TweenIn() {
  float t = 0;
  // An end of 0 skips the loop, so full scale is set without yielding a frame.
  const float end = GetEngine().calmScreens ? 0 : TweenInCurve.LastKeyTime();  // calm: just there
  while (t < end) {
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
