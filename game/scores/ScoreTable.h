#pragma once
// One high-score table: the scores, highest first, and the names beside them, kept as two stored
// arrays under two keys. This is where a table is chosen for a grade and operation, loaded (and
// repaired when its two arrays disagree) and stored whole.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ss {

class Log;
class SettingsStore;

class ScoreTable {
 public:
  enum class Operation { Add, Sub, Mult, Div };

  /// One of the twelve tables the menus can lead to, with its relaxed twin.
  struct Keys {
    int grade;
    Operation operation;
    const char* namesKey;
    const char* scoresKey;
    const char* tag;  ///< logged when the table is chosen
    /// The table of relaxed rounds (no clock) of the same grade and operation: a score made
    /// without the clock never meets the timed ones.
    const char* relaxedNamesKey;
    const char* relaxedScoresKey;
  };
  /// In the order they are tried. Grade 2 subtraction is the one pair of keys with the operation
  /// before the grade; tables on devices live under exactly these keys.
  static std::span<const Keys> All();
  /// The first table of `grade` whose operation flag is set, or null (no such table exists).
  static const Keys* Select(int grade, bool opAdd, bool opSub, bool opMult, bool opDiv);
  /// "Addition", "Subtraction", "Multiplication" or "Division".
  static const char* OperationName(Operation operation);

  std::vector<std::int32_t> scores;  ///< never increasing
  std::vector<std::string> names;    ///< names[k] belongs to scores[k]
  /// Stored values that this table could not take over whole (damaged, or entries set aside by a
  /// repair), by key. Store() keeps each under key + ".damaged" so nothing stored is lost.
  std::vector<std::pair<std::string, std::string>> setAside;

  /// Reads both arrays. The scores are sorted highest first; the names stay in stored order (they
  /// were stored in the scores' order). Arrays of different lengths (damaged or foreign data) are
  /// repaired so that every score has a name: a score without a name gets an empty name, a name
  /// without a score is dropped. Either way the old value is put in `setAside` and a line logged.
  static ScoreTable Load(const SettingsStore& store, Log& log, const std::string& scoresKey,
                         const std::string& namesKey);
  /// Writes the scores, the names and whatever was set aside in one transaction: the table is
  /// stored whole or not at all. False (with an error logged) when it was not stored.
  bool Store(SettingsStore& store, Log& log, const std::string& scoresKey, const std::string& namesKey) const;
};

}  // namespace ss
