#pragma once
// Recolouring of sprite SVG text. The artwork marks paintable
// areas with three placeholder colours: #ff00ff (the paint), #b300b3 (its shade) and #ff99ff (its
// highlight); one file serves every paint.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

/// "#rrggbb" (either case); nothing for anything else.
std::optional<Rgb> ParseHexColor(std::string_view text);
/// The paint at about 70% brightness.
Rgb ShadeOf(Rgb paint);
/// The paint mixed with 60% white.
Rgb TintOf(Rgb paint);
/// "#rrggbb", lower case.
std::string HexOf(Rgb c);

/// `svg` with the placeholders (matched in either case) replaced by `paint` and its shade and
/// tint. An empty paint returns the text unchanged; so does a paint that is not "#rrggbb".
std::string PaintSvg(std::string_view svg, std::string_view paint);

}  // namespace ss
