#pragma once
// Grows an object into view along a curve when it comes to life: panels and buttons that pop in.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AnimationCurve.h"

namespace ss {

class PlatformTweenIn : public Component {
 public:
  /// Uniform scale over time; the time of its last key is the length of the tween.
  AnimationCurve TweenInCurve;
  /// The object that is scaled.
  Ref<GameObject> SpriteObject;

 protected:
  /// Starts TweenIn once. An object that is created hidden grows in when it is first shown.
  void OnStart() override;

 private:
  /// One curve value per frame from time 0 while the time is below the curve's last key, then
  /// scale exactly 1, whatever the curve's last value. A curve whose last key lies at time 0 or
  /// earlier gives scale 1 at once. A frame time of 0 (a pause) holds the tween where it is.
  Routine TweenIn();
};

}  // namespace ss
