/*
 * Walks the text one UTF-8 sequence at a time; each decoded character or undecodable byte is
 * copied or escaped and counts once towards the limit, however long its escape is.
 */
#include "platform/core/Printable.h"

#include <cstdint>
#include <cstdio>

namespace ss {
namespace {

// The code point of the valid UTF-8 sequence at text[i] and its length, or length 0.
std::size_t Decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length; a stray continuation byte such as 0x80 fits no
  // pattern and yields 0.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  cp = n == 1 ? b : n == 2 ? (b & 0x1fu) : n == 3 ? (b & 0x0fu) : (b & 0x07u);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c >> 6) != 0x2) return 0;
    cp = (cp << 6) | (c & 0x3fu);
  }
  // Indexed by length: the smallest code point needing that many bytes. It rejects overlong forms:
  // C0 AF decodes to 0x2F, below 0x80.
  static constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

bool Hidden(std::uint32_t cp) {
  return (cp >= 0x80 && cp <= 0x9f) || cp == 0x61c || (cp >= 0x200b && cp <= 0x200f) ||
         (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xfeff;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t shown = 0, i = 0;
  char buf[16];
  while (i < text.size()) {
    // Checked only while input remains, so text of exactly `limit` characters gets no "...".
    if (shown == limit) {
      out += "...";
      break;
    }
    std::uint32_t cp = 0;
    const std::size_t n = Decode(text, i, cp);
    if (n == 0) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      out += buf;
      // Skipping a single byte lets decoding resume at the next one: E2 41 gives \xE2, then A.
      ++i;
    } else {
      // Doubled so a typed backslash and n differ from an escaped newline.
      if (cp == '\\') out += "\\\\";
      else if (cp == '\n') out += "\\n";
      else if (cp == '\t') out += "\\t";
      else if (cp == '\r') out += "\\r";
      else if (cp < 0x20 || cp == 0x7f) {
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
        out += buf;
      } else if (Hidden(cp)) {
        std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
        out += buf;
      } else {
        out.append(text.substr(i, n));
      }
      i += n;
    }
    ++shown;
  }
  return out;
}

}  // namespace ss
