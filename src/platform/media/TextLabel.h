#pragma once
// A text element whose text the code sets, drawn with the game's font at its object's position.
// An empty text draws nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/media/Sprite.h"

namespace ss {

class TextLabel final : public Component {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  float size = 0.5f;  ///< line height in world units
  Color color = Color::Hex(0x2b2d42);
  Color outline{0, 0, 0, 0};  ///< drawn around the glyphs when its alpha is above 0
  Align align = Align::Center;
  float wrapWidth = 0;  ///< world units; 0 keeps one line
  /// The box the text must stay inside, world units: a text that comes out wider or taller (a
  /// long translation) is drawn smaller until it fits. 0 in a dimension: no limit there.
  Vec2 fit{0, 0};
  bool bold = false;
  int sortingOrder = 100;
  Space space = Space::World;
};

}  // namespace ss
