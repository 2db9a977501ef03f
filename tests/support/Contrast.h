#pragma once
// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 (the same)
// to 21 (black on white); text wants at least 4.5.
#include <algorithm>
#include <cmath>

#include "platform/core/Vec.h"

namespace ss::test {

inline double RelativeLuminance(Color c) {
  const auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double ContrastRatio(Color a, Color b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ss::test
