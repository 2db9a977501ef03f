#pragma once
// The file a grown-up makes for a child's teacher ("For the teacher"): the nickname, the class
// code the teacher gave, and per fact its tries, right answers, median thinking time and state,
// with the local dates the child played. Nothing else: no answer log, no free text.
//
// Version 1, UTF-8 text, one record per line, fields separated by tabs (README: "The hand-in
// file"):
//   sumsplash hand-in <TAB> 1
//   nickname <TAB> TEXT            the profile's nickname (tabs and line breaks become spaces)
//   class <TAB> TEXT               the class code, as the grown-up typed it (may be empty)
//   made <TAB> SECONDS             when it was made, seconds since 1970 (the later of two wins)
//   day <TAB> YYYY-MM-DD           one per local day with an answer, oldest first
//   fact <TAB> GRADE <TAB> OP <TAB> FIRST <TAB> SECOND <TAB> TRIES <TAB> RIGHT <TAB> MEDIAN <TAB> STATE
//                                  OP add|sub|mul|div; MEDIAN the median thinking time in
//                                  seconds ("" when none was kept); STATE not_yet|slow|fluent
//   check <TAB> HEX                FNV-1a 64 of every byte before this line, 16 hex digits
// A reader refuses a file whose first line is not the first above (foreign), of a higher version
// (newer), or whose check is missing or wrong (damaged: cut short or changed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/FactFluency.h"

namespace ss {

struct HandInFact {
  int grade = 0;  ///< of the last try
  Operation op = Operation::Add;
  int first = 0, second = 0;
  int tries = 0, right = 0;
  float medianThink = -1;  ///< negative: none kept
  FactState state = FactState::NotYet;
  bool operator==(const HandInFact&) const = default;
};

struct HandIn {
  static constexpr int kVersion = 1;
  std::string nickname;
  std::string classCode;
  std::int64_t made = 0;
  std::vector<std::string> days;   ///< "YYYY-MM-DD", oldest first
  std::vector<HandInFact> facts;   ///< by operation, then first, then second
  bool operator==(const HandIn&) const = default;
};

/// One child's hand-in from their answers (oldest first), held to `fluency`.
HandIn MakeHandIn(const std::vector<AnswerRecord>& answers, const std::string& nickname, const std::string& classCode,
                  const FactFluency& fluency, std::int64_t now);

/// The file's bytes.
std::string WriteHandIn(const HandIn& h);

struct HandInRead {
  std::optional<HandIn> handIn;
  std::string error;  ///< why not: "not a hand-in file", "made by a newer game (version 3)", "damaged …"
};
HandInRead ReadHandIn(const std::string& bytes);

/// Writes `h` to `path` whole or not at all (a temporary beside it, then renamed). Empty on
/// success, else why not.
std::string SaveHandIn(const HandIn& h, const std::string& path);
/// "sumsplash-hand-in-NICKNAME-YYYY-MM-DD.txt", the nickname's unsafe characters as "_".
std::string HandInFileName(const std::string& nickname, std::int64_t now);

/// The store's key for the class code a grown-up typed (kept for every hand-in).
inline constexpr const char* kClassCodeKey = "class_code";
/// A class code as kept: at most 24 characters (whole UTF-8 ones), tabs and line breaks as spaces.
std::string CutClassCode(const std::string& code);

/// "not_yet", "slow", "fluent" ("untried" for a fact never asked).
const char* FactStateName(FactState s);

}  // namespace ss
