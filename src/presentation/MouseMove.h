#pragma once
// Steers its object (the character) towards the point the player holds, at a bounded speed.
#include "platform/core/Component.h"

namespace ss {

class MouseMove : public Component {
 public:
  float moveSpeed = 20;

 protected:
  void OnFrame() override;
};

}  // namespace ss
