#pragma once
// The paints of the game by paint colour index: 0 to 5 are the bubble groups' paints, 6 the red
// and 7 the green of the answer feedback, 8 the rainbow (no paint taken yet).
#include <array>
#include <string>

#include "platform/core/Vec.h"

namespace ss {

inline constexpr int kGroupPaints = 6;
inline constexpr int kRedPaint = 6;
inline constexpr int kGreenPaint = 7;
inline constexpr int kRainbow = 8;

inline constexpr std::array<unsigned, 8> kPaintHex{0x2f80ed, 0xf2994a, 0x9b51e0, 0xf2c94c,
                                                    0xff6fa8, 0x2bc0b4, 0xeb3b3b, 0x27ae60};

/// "#rrggbb" of a paint 0 to 7.
std::string PaintString(int index);
inline Color PaintColor(int index) { return Color::Hex(kPaintHex[index]); }

}  // namespace ss
