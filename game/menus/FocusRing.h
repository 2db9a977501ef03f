#pragma once
// Draws the keyboard focus: a bright ring around the button that the scene's KeyboardFocus is on,
// following it as it moves or pops, and nothing while the focus does not show. The ring is cut
// to the button's own drawing (a pill or a round button), a little outside it on every side.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class KeyboardFocus;
class SpriteDisplay;

class FocusRing : public Component {
 public:
  Ref<KeyboardFocus> focus;
  Ref<SpriteDisplay> ring;  ///< on an object of its own, at the top level

 protected:
  void OnFrame() override;
};

}  // namespace ss
