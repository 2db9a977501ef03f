#pragma once
// Steers its object (the character) towards the pointer at a bounded speed: the point a finger
// or the held mouse button presses, or where a mouse hovers. A press on a button or a text
// field steers nothing, and nor does a mouse hovering over one: the pointer is that control's.
#include "platform/core/Component.h"

namespace ss {

class MouseMove : public Component {
 public:
  float moveSpeed = 20;
  /// The lowest height in the view (units from its centre) it is steered to, so that it stays
  /// clear of whatever covers the view's lower part; without one, anywhere.
  float lowestViewY = -1e9f;

 protected:
  void OnFrame() override;
};

}  // namespace ss
