#pragma once
// Emptying every high-score table at a grown-up's request (the corner asks twice first).
namespace ss {

class Log;
class SettingsStore;

/// Deletes the scores and names of every table in one transaction: all tables go, or none.
/// Copies kept aside as damaged ("….damaged") stay. False (logged) when nothing was changed.
bool ResetHighScores(SettingsStore& store, Log& log);

}  // namespace ss
