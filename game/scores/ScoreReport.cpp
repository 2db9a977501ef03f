/*
 * Loads each table in turn, the timed ones in a first pass and the relaxed ones in a second, and
 * prints its rows.
 */
#include "scores/ScoreReport.h"

#include <ostream>

#include "platform/core/Log.h"
#include "scores/ScoreTable.h"

namespace ss {

void PrintScores(SettingsStore& store, std::ostream& out) {
  Log log;  // echoes to stderr, so damage is seen without mixing into the table
  for (const bool relaxed : {false, true})
    for (const ScoreTable::Keys& keys : ScoreTable::All()) {
      const ScoreTable table = relaxed ? ScoreTable::Load(store, log, keys.relaxedScoresKey, keys.relaxedNamesKey)
                                       : ScoreTable::Load(store, log, keys.scoresKey, keys.namesKey);
      // Load returns as many names as scores, so k is a valid index into both, and an empty table
      // skips the loop.
      for (std::size_t k = 0; k < table.scores.size(); ++k)
        out << keys.grade << '\t' << ScoreTable::OperationName(keys.operation) << (relaxed ? " (relaxed)" : "")
            << '\t' << k + 1 << '\t' << table.names[k] << '\t' << table.scores[k] << '\n';
    }
}

}  // namespace ss
