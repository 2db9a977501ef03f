#pragma once
// UTF-8 helpers for typed text, which is limited in UTF-16 code units (a character outside the
// Basic Multilingual Plane counts two, and is never split).
#include <cstddef>
#include <string>
#include <string_view>

namespace ss {

/// UTF-16 code units of a UTF-8 text; invalid bytes count one unit each.
std::size_t Utf16Length(std::string_view utf8);
/// The longest prefix of `utf8` that is valid UTF-8 and at most `limit` UTF-16 units long,
/// cut only between characters. Invalid bytes are dropped.
std::string TruncateUtf16(std::string_view utf8, std::size_t limit);
/// TruncateUtf16, saying what it dropped.
struct FittedText {
  std::string text;
  bool cut = false;      ///< characters past the limit were dropped
  bool invalid = false;  ///< bytes that are not UTF-8 were dropped
};
FittedText FitUtf16(std::string_view utf8, std::size_t limit);
/// The characters of `utf8`; invalid bytes are dropped.
std::u32string CodePoints(std::string_view utf8);
/// `utf8` without its last character.
std::string DropLastCharacter(std::string_view utf8);

}  // namespace ss
