#pragma once
// Every stored setting as text, for the command line: one line per key, whatever its value holds.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace ss {

/// `key<TAB>type<TAB>value` per entry, in the order given. In keys and values a backslash is written
/// as \\, a tab as \t, a newline as \n and a carriage return as \r, so each line is one key.
void DumpSettings(const std::vector<SettingsStore::Entry>& entries, std::ostream& out);
/// The escaping DumpSettings uses.
std::string EscapeDumpField(std::string_view text);

}  // namespace ss
