#pragma once
// Steers its object (the character) towards the point the player holds, at a bounded speed.
// A press on a button or a text field steers nothing: it belongs to that control.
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
