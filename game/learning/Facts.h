#pragma once
// Facts (an operation on two numbers: "7 × 8") as the review of missed facts sees them: which
// ones the current grade's number generator could itself offer, and which ones are due again.
#include <cstdint>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/Operation.h"

namespace ss {

struct Fact {
  int first = 0;
  int second = 0;
  bool operator==(const Fact&) const = default;
};

/// True when the grade preset now in the settings record offers `f` for `op` in a round: both
/// numbers within the ranges and lists the number generator draws from, and the sum within the
/// limit, a difference not below 0, a quotient whole (in grade 4 the divisor within the tables, the
/// quotient not always: 120 ÷ 8 is asked).
bool FactFits(Operation op, const Fact& f);

/// How long a miss counts as recent.
inline constexpr std::int64_t kRecentSeconds = 14 * 24 * 3600;

/// Facts of `grade` and `op` missed within kRecentSeconds before `now` and not answered right
/// since in two later rounds, the most recent miss first. Only facts that FactFits.
std::vector<Fact> DueFacts(const std::vector<AnswerRecord>& records, int grade, Operation op, std::int64_t now);

}  // namespace ss
