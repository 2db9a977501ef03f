#pragma once
// The record of every judged answer, in its own tables beside the settings in the store's file:
// "answers" (one row per answer) and "rounds" (one row per round started), with their layout's
// version in "schema_versions"; "profiles" and "round_profiles" say which child played each round
// (Profiles.h). Each answer is written in one transaction. Nothing of it leaves
// the device; grown-ups read it in the game, with --print-records or as an exported CSV file.
//
// A record that cannot be used (a newer layout, a table of the wrong shape, a refused write) is
// logged once and left exactly as it is: play goes on unrecorded. In a store that may be read but
// not written, what the record holds is still read.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "learning/Operation.h"

namespace ss {

class Log;
class SettingsStore;

struct AnswerRecord {
  std::int64_t time = 0;  ///< seconds since 1970, UTC
  int grade = 0;
  Operation op = Operation::Add;
  int first = 0;
  int second = 0;
  int answer = 0;  ///< the answer given
  bool right = false;
  float seconds = 0;  ///< from the first number to the answer
  std::int64_t round = 0;  ///< the round's id in the record; 0 when it has none
  /// The answer group left the view untouched: neither right nor wrong (`answer` and `right`
  /// then mean nothing and are stored as 0).
  bool passed = false;
  /// From the answer group being wholly in view to the touch, less `travelSeconds`: the time
  /// spent recalling rather than steering. Unknown (negative) in rows from before it was kept
  /// and in passed ones.
  float thinkSeconds = -1;
  /// The brush's least time, at its top speed, from where it was when the group came in view to
  /// where it touched; unknown (negative) as above.
  float travelSeconds = -1;
  std::int64_t profile = 0;  ///< the child's, as read (its round's, else the first profile's)
};

/// "right", "wrong" or "passed".
const char* OutcomeName(const AnswerRecord& r);

struct RoundRecord {
  std::int64_t id = 0;  ///< given by the record when added
  std::int64_t time = 0;
  int grade = 0;
  Operation op = Operation::Add;
  std::int64_t profile = 0;  ///< the child who played it; 0: none given (the first profile's)
};

class AnswerRecords {
 public:
  /// Layout 2 added think_seconds, travel_seconds and outcome to "answers"; a layout 1 record is
  /// brought up to it when opened for writing (its rows read as before, their times unknown),
  /// and read as it is when it may not be written.
  static constexpr int kVersion = 2;
  /// The record's tables, as the store's repair makes them (SettingsStore::OpenOptions::tables).
  static const char* Tables();

  /// Sets the tables up when missing. `store` must outlive this object.
  AnswerRecords(SettingsStore& store, Log& log);

  /// False when the record cannot be written (see above).
  bool Usable() const { return usable_; }
  /// False when what the record holds cannot be read either.
  bool Readable() const { return readable_; }
  bool Add(const AnswerRecord& r);
  /// The new round's id, or 0 when it could not be recorded.
  std::int64_t AddRound(const RoundRecord& r);
  /// Oldest first: everyone's, or one child's.
  std::vector<AnswerRecord> Answers(std::optional<std::int64_t> profile = std::nullopt) const;
  std::vector<RoundRecord> Rounds(std::optional<std::int64_t> profile = std::nullopt) const;
  /// Gives every round without a child to `profile` (one transaction).
  bool GiveUnownedRounds(std::int64_t profile);
  /// Deletes every round and answer of `profile` (one transaction, or joins the caller's).
  bool RemoveOf(std::int64_t profile);

  /// "time grade operation first second answer right seconds think_seconds travel_seconds
  /// outcome" (tab-separated) and one line per answer; the time as local date and time,
  /// "2026-12-23T18:05:05". A passed row has an empty answer and right; unknown times are empty.
  /// With `nicknames` (by profile id), a last column "profile" names each answer's child.
  static void PrintTsv(const std::vector<AnswerRecord>& records, std::ostream& out,
                       const std::map<std::int64_t, std::string>* nicknames = nullptr);
  /// The same columns separated by commas, for a spreadsheet.
  static void PrintCsv(const std::vector<AnswerRecord>& records, std::ostream& out,
                       const std::map<std::int64_t, std::string>* nicknames = nullptr);
  /// Local date and time of `time`, as printed.
  static std::string LocalTime(std::int64_t time);

 private:
  bool Setup();
  SettingsStore& store_;
  Log& log_;
  bool readable_ = false;
  bool usable_ = false;
  int layout_ = 0;
  bool owners_ = false;  ///< the profile tables are there
};

}  // namespace ss
