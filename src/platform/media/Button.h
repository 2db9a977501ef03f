#pragma once
// A button bound to an operation: it acts when the primary pointer is pressed and released
// inside its area (centred on its object, scaled with it). While held it looks pressed.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/media/Sprite.h"

namespace ss {

class Button final : public Component {
 public:
  Vec2 size{3, 1};  ///< world units at scale 1
  Space space = Space::Screen;
  int sortingOrder = 50;  ///< the topmost button under the pointer takes the press
  bool interactable = true;
  std::function<void()> onClick;
  /// What the voice says when the keyboard lands on it; empty: the texts of its labels.
  std::string spokenName;

  bool Pressed() const { return pressed_; }
  /// Whether a point (in this button's space) lies inside it.
  bool Contains(Vec2 point) const;
  /// What a release inside does: the bound operation.
  void Click() {
    if (onClick) onClick();
  }

 private:
  friend void ApplyPointerToButtons(class Scene&, const struct InputEvent&);
  bool pressed_ = false;
};

}  // namespace ss
