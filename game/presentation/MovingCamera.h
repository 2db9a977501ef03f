#pragma once
// Moves its object (a camera) steadily up.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ss {

class MovingCamera : public Component {
 public:
  float speed = 2.45f;

 protected:
  void OnFrame() override { Object().Translate({0, 1 * DeltaTime() * speed, 0}); }
};

}  // namespace ss
