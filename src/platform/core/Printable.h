#pragma once
// Text from outside (a command-line value, a typed name, a key read from a file) as it may be
// echoed in a message: on one line, with nothing a terminal would act on, and cut to a length a
// reader can take in. A backslash, tab, newline and carriage return are written \\, \t, \n and
// \r; any other control character, a byte that is not UTF-8, and the characters that reorder
// or hide text (C1 controls, bidirectional marks and overrides) are written \xNN or \u{NNNN}.
// Past `limit` characters the rest is left out and "..." says so.
#include <cstddef>
#include <string>
#include <string_view>

namespace ss {

std::string Printable(std::string_view text, std::size_t limit = 60);

}  // namespace ss
