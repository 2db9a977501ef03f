/*
 * Looks up texts by their English wording, and separately puts values into numbered placeholders.
 */
#include "platform/core/Translate.h"

#include <libintl.h>

#include <vector>

namespace ss {

const char* Tr(const char* english) {
  if (!english || !english[0]) return english;  // "" is gettext's header entry, never a text
  return dgettext("sumsplash", english);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      // Exactly one digit must stand between the braces, so {12} and {x} are copied as they are.
      if (close == i + 2 && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
        const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
        if (n < values.size()) {
          out += values[n];
          // Continues after the placeholder, so braces inside an inserted value are not expanded.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace ss
