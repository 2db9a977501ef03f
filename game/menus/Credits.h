#pragma once
// The credits screen's way back.
#include "platform/core/Component.h"

namespace ss {

class Credits : public Component {
 public:
  /// Click, then load "Menu".
  void BackToMenu();
};

}  // namespace ss
