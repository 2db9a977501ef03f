/*
 * Finds the placeholder colours in an SVG's text and writes a paint's own colours over them.
 * PaintSvg parses the paint once, derives its shade and tint as hex strings, then walks the text
 * from left to right, copying what it does not replace. The result goes to a separate string that
 * is not searched again, so a paint that equals a placeholder is not replaced twice.
 */
#include "frontend/SvgPaint.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace ss {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamped before the cast, because a value past 255 would not fit the channel.
unsigned char Channel(float v) { return static_cast<unsigned char>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<Rgb> ParseHexColor(std::string_view t) {
  if (t.size() != 7 || t[0] != '#') return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i)
    if ((v[i] = HexDigit(t[i + 1])) < 0) return std::nullopt;
  return Rgb{static_cast<unsigned char>(v[0] * 16 + v[1]), static_cast<unsigned char>(v[2] * 16 + v[3]),
             static_cast<unsigned char>(v[4] * 16 + v[5])};
}

Rgb ShadeOf(Rgb p) { return {Channel(p.r * 0.7f), Channel(p.g * 0.7f), Channel(p.b * 0.7f)}; }

// Each channel moves 60% of the way to 255: 0 becomes 153 (0x99) and 255 stays, so #ff00ff gives
// #ff99ff, the highlight placeholder itself.
Rgb TintOf(Rgb p) {
  auto mix = [](unsigned char c) { return Channel(c * 0.4f + 255 * 0.6f); };
  return {mix(p.r), mix(p.g), mix(p.b)};
}

std::string HexOf(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string PaintSvg(std::string_view svg, std::string_view paint) {
  const auto rgb = ParseHexColor(paint);
  if (!rgb) return std::string(svg);
  const std::string main = HexOf(*rgb), shade = HexOf(ShadeOf(*rgb)), tint = HexOf(TintOf(*rgb));
  std::string out;
  // A replacement has seven characters like the code it replaces, so the result is as long as the
  // input.
  out.reserve(svg.size());
  for (std::size_t i = 0; i < svg.size();) {
    if (svg[i] == '#' && i + 7 <= svg.size()) {
      const std::string_view code = svg.substr(i, 7);
      // A longer hex run (#ff00ff80) is some other colour: leave it.
      const bool whole = i + 7 == svg.size() || HexDigit(svg[i + 7]) < 0;
      const std::string* replacement = nullptr;
      if (whole && EqualsIgnoreCase(code, "#ff00ff")) replacement = &main;
      if (whole && EqualsIgnoreCase(code, "#b300b3")) replacement = &shade;
      if (whole && EqualsIgnoreCase(code, "#ff99ff")) replacement = &tint;
      if (replacement) {
        out += *replacement;
        i += 7;
        continue;
      }
    }
    out += svg[i++];
  }
  return out;
}

}  // namespace ss
