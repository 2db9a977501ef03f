/*
 * Turns bytes into padded Base64 text and back. Both directions pass each group of three bytes or
 * four characters through one integer of 24 bits. The decoder's lookup table is built at compile
 * time from the encoder's alphabet, so the two cannot drift apart.
 */
#include "scores/Base64.h"

#include <array>

namespace ss {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  // Zero is the value of 'A', so characters outside the alphabet need a mark of their own.
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t[static_cast<unsigned char>('=')] = kPad;
  return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The byte 0x4D becomes 0x4D0000, whose top two groups of six bits are 19 and 16, giving
    // "TQ==".
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t g = 0; g < text.size(); g += 4) {
    const bool last = g + 4 == text.size();
    std::int8_t v[4];
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (int k = 0; k < 4; ++k) v[k] = kTable[static_cast<unsigned char>(text[g + k])];
    for (int k = 0; k < 4; ++k)
      if (v[k] == kInvalid) return std::nullopt;
    // Padding: only in the last group, only in its last one or two places, and "x=y=" is no group.
    const int pads = (v[3] == kPad) + (v[2] == kPad);
    if (v[0] == kPad || v[1] == kPad || (v[2] == kPad && v[3] != kPad) || (pads > 0 && !last))
      return std::nullopt;
    // Padding places must be left out: kPad is negative and, once converted to unsigned, would set
    // the high bits. "TQ==" yields one byte, "TWE=" two.
    const std::uint32_t bits = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) |
                               (pads < 2 ? std::uint32_t(v[2]) << 6 : 0) | (pads < 1 ? std::uint32_t(v[3]) : 0);
    out.push_back(static_cast<std::uint8_t>(bits >> 16));
    if (pads < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
    if (pads < 1) out.push_back(static_cast<std::uint8_t>(bits));
  }
  return out;
}

}  // namespace ss
