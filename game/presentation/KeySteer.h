#pragma once
// Steers its object (the character) sideways along its lane from the input's held steering
// (keys, a gamepad's stick or pad): towards `topSpeed` times the amount held, reached after a
// short run-up so that a tap only nudges, and stopped at once when let go. The lane ends where the
// brush's half width still shows inside the view; its height and depth never change.
#include "platform/core/Component.h"

namespace ss {

class KeySteer : public Component {
 public:
  float topSpeed = 20;       ///< units a second, as fast as a pointer steers it
  float runUp = 0.25f;       ///< seconds from standing to the top speed
  float halfWidth = 0.5f;    ///< of the brush, kept inside the view

  /// The sideways speed it has now (units a second, + to the right).
  float Speed() const { return speed_; }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  float speed_ = 0;
};

}  // namespace ss
