/*
 * Clears the high scores by deleting the four keys of each table, timed and relaxed, inside a
 * single store transaction.
 */
#include "scores/ScoreReset.h"

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scores/ScoreTable.h"

namespace ss {

bool ResetHighScores(SettingsStore& store, Log& log) {
  const bool ok = store.Transaction([&] {
    // The first key that cannot be deleted ends the callback with false, so the remaining keys are
    // not tried.
    for (const ScoreTable::Keys& k : ScoreTable::All())
      for (const char* key : {k.scoresKey, k.namesKey, k.relaxedScoresKey, k.relaxedNamesKey})
        if (!store.DeleteKey(key)) return false;
    return true;
  });
  if (ok)
    log.Info("scores: every high-score table was reset");
  else
    log.Error("scores: the high-score tables could not be reset; they are as they were");
  return ok;
}

}  // namespace ss
