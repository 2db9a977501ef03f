#pragma once
// Says the name of the button the keyboard lands on, once each time it lands on another, so a
// child who cannot read yet hears where the focus is. Silent while the focus does not show.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class Button;
class KeyboardFocus;

class FocusVoice : public Component {
 public:
  Ref<KeyboardFocus> focus;

  /// The button's spoken name, else the texts of the labels on it in their order (a round
  /// button's number, then its word).
  static std::string NameOf(const Button& b);

 protected:
  void OnFrame() override;

 private:
  const Button* said_ = nullptr;
};

}  // namespace ss
