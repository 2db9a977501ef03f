#pragma once
// How a text is rendered: what the draw list asks of a label and the text caches key on.
#include <string>

#include "platform/core/Vec.h"

namespace ss {

struct TextStyle {
  std::string text;
  int linePx = 16;  ///< line height in output pixels
  Color color;
  Color outline{0, 0, 0, 0};  ///< drawn when alpha > 0
  bool bold = false;
  int wrapPx = 0;  ///< 0: one line
  int align = 0;   ///< 0 left, 1 centre, 2 right (for wrapped lines)
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace ss
