#pragma once
// The scene's single timer flash: plays its "Hit" animation on request. A second one in the same
// scene removes its own object; one whose scene is gone counts as absent.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class Animator;

class TimerFlash : public Component {
 public:
  /// The registered flash of the current scene, or null.
  static TimerFlash* Instance() { return instance_.Get(); }
  void GotHit();
  /// Back to the state of a program that has just started (ResetProgramState).
  static void ResetRun() { instance_ = {}; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static inline Ref<TimerFlash> instance_;
  Ref<Animator> ani_;
};

}  // namespace ss
