#pragma once
// A one-line text field. Typed text (UTF-8) goes to the focused field, limited in UTF-16 code
// units without splitting a character; Enter calls onSubmit.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/media/Sprite.h"

namespace ss {

class InputField final : public Component {
 public:
  std::string text;
  std::string placeholder;
  std::size_t characterLimit = 255;  ///< UTF-16 code units; 0: no limit
  bool focused = false;
  Vec2 size{4, 0.8f};     ///< the box, world units
  float textSize = 0.5f;  ///< world units
  Space space = Space::Screen;
  int sortingOrder = 100;
  std::function<void()> onSubmit;
  /// What the last text set or typed lost to fit: characters past the limit, bytes that are
  /// not UTF-8. Whoever takes the text can say so.
  bool cut = false, invalid = false;

  /// Appends typed text, cut to the limit.
  void Type(std::string_view utf8);
  void Backspace();
  /// Sets the text, cut to the limit.
  void SetText(std::string_view utf8);

  /// Whether a focused field's caret shows at this wall time: it blinks once a second, on for
  /// 0.6 s (even while the game holds). The drawing and the frame signature both ask here.
  static bool CaretOn(double wallSeconds);
};

}  // namespace ss
