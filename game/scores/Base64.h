#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), the outer form of the stored
// score arrays.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Base64 {
 public:
  /// The padded encoding of `bytes`; an empty input gives an empty text.
  static std::string Encode(std::span<const std::uint8_t> bytes);
  /// The bytes of a padded encoding, or nothing when `text` is not one: a length that is not a
  /// multiple of 4, a character outside the alphabet (whitespace included), or "=" anywhere but
  /// in the last one or two places. Unused low bits of the last group are ignored, as other
  /// decoders do, so values written elsewhere still read.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace ss
