/*
 * Writes entries as tab-separated lines, escaping key and value so that raw tabs and newlines are
 * only separators.
 */
#include "platform/store/SettingsDump.h"

#include <ostream>


namespace ss {

std::string EscapeDumpField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      // Without this, a stored backslash followed by t would read the same as an escaped tab.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

void DumpSettings(const std::vector<SettingsStore::Entry>& entries, std::ostream& out) {
  // Type names are fixed words, so they go out unescaped.
  for (const auto& e : entries)
    out << EscapeDumpField(e.key) << '\t' << SettingsStore::TypeName(e.type) << '\t' << EscapeDumpField(e.value)
        << '\n';
}

}  // namespace ss
