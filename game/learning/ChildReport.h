#pragma once
// The figures of a child's one-page report for a parent: for each operation played (at the grade
// last played), the facts fluent out of the grade's set and each fact's state; week by week the
// facts fluent and the share of answers right; the days played and the minutes; and the few facts
// to practise next. No streaks, no comparisons: what the child knows and what comes next.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/FactFluency.h"
#include "learning/Facts.h"

namespace ss {

struct OperationReport {
  Operation op = Operation::Add;
  int grade = 0;
  std::vector<Fact> set;  ///< the facts the grade's round asks
  std::map<std::pair<int, int>, FactState> states;  ///< every fact tried (also outside the set)
  int fluent = 0;  ///< of `set`
};

struct WeekPoint {
  int fluent = 0;   ///< facts of the sets fluent at the week's end
  int answers = 0;  ///< judged in the week (let pass not counted)
  int right = 0;
};

struct NextFact {
  Operation op = Operation::Add;
  Fact fact;
  FactState state = FactState::Untried;
};

struct ChildReport {
  std::string nickname;
  std::int64_t from = 0, to = 0;  ///< first and last answer
  std::vector<OperationReport> ops;
  std::vector<WeekPoint> weeks;  ///< from the week of the first answer, at most the last kWeeks
  int days = 0;     ///< local days with an answer
  int minutes = 0;  ///< over the rounds: from the round's start to its last answer, rounded
  std::vector<NextFact> next;  ///< at most kNext

  static constexpr std::size_t kWeeks = 26;
  static constexpr std::size_t kNext = 5;
};

/// From one child's answers and rounds (oldest first). Reads the grade presets as the round
/// would (it leaves the settings record's grade and operation as it found them).
ChildReport MakeChildReport(const std::vector<AnswerRecord>& answers, const std::vector<RoundRecord>& rounds,
                            const std::string& nickname, const FactFluency& fluency);

}  // namespace ss
