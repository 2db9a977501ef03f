/*
 * Formats a table colour as text; seven characters and the terminator fill the buffer.
 */
#include "presentation/Paints.h"

#include <cstdio>

namespace ss {

std::string PaintString(int index) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", kPaintHex[static_cast<std::size_t>(index)]);
  return buf;
}

}  // namespace ss
