#pragma once
// The stored high-score tables as plain text, for the command line.
#include <iosfwd>

namespace ss {

class SettingsStore;

/// Prints every row of every table, one line each, tab-separated: grade, operation, rank (from
/// 1), name, score; tables in selection order, rows highest score first, then the relaxed rounds'
/// tables the same way, their operation followed by " (relaxed)". A table never played prints
/// nothing. Damaged values are reported on stderr and read as the game would read them.
/// Reads only: nothing is written back.
void PrintScores(SettingsStore& store, std::ostream& out);

}  // namespace ss
