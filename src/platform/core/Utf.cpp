/*
 * Walks UTF-8 one sequence at a time to measure, cut or decode it. SequenceLength gives the byte
 * count of a valid sequence or 0; on 0 the loops step one byte, so they still advance and try
 * again at the next byte. Utf16Length counts such a byte, while TruncateUtf16 and CodePoints drop
 * it. DropLastCharacter goes by byte pattern alone, without validating.
 */
#include "platform/core/Utf.h"

namespace ss {

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  unsigned cp = n == 1 ? b : b & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return 0;
    cp = (cp << 6) | (c & 0x3f);
  }
  static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0, below
  // the two-byte minimum of 0x80.
  if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}
}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = SequenceLength(utf8, i);
    units += n == 4 ? 2 : 1;
    i += n ? n : 1;
  }
  return units;
}

std::string TruncateUtf16(std::string_view utf8, std::size_t limit) {
  std::string out;
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = SequenceLength(utf8, i);
    if (n == 0) {
      ++i;
      continue;
    }
    const std::size_t u = n == 4 ? 2 : 1;
    // Stops rather than skips, so the result stays a prefix: at limit 3, two letters and a
    // four-byte character give 2 units.
    if (units + u > limit) break;
    units += u;
    out.append(utf8.substr(i, n));
    i += n;
  }
  return out;
}

FittedText FitUtf16(std::string_view utf8, std::size_t limit) {
  FittedText out;
  // The largest limit cuts nothing, so this pass drops only invalid bytes and the next only
  // characters past the limit.
  const std::string clean = TruncateUtf16(utf8, static_cast<std::size_t>(-1));
  out.text = TruncateUtf16(clean, limit);
  out.invalid = clean.size() != utf8.size();
  out.cut = out.text.size() != clean.size();
  return out;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = SequenceLength(utf8, i);
    if (n == 0) {
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = n == 1 ? b : b & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string DropLastCharacter(std::string_view utf8) {
  std::size_t end = utf8.size();
  if (end == 0) return {};
  --end;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) >> 6) == 0x2) --end;
  return std::string(utf8.substr(0, end));
}

}  // namespace ss
