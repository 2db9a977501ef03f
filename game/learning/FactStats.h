#pragma once
// What the grown-ups' corner shows, worked out from the answer record: how each fact goes, how
// each day went, the median time per answer and the rounds played.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "learning/AnswerRecords.h"

namespace ss {

struct FactTally {
  int tries = 0;
  int right = 0;
  float Accuracy() const { return tries ? static_cast<float>(right) / static_cast<float>(tries) : 0.0f; }
};

/// How a fact has gone, on a 0-3 scale the corner shows by shade and by mark alike.
enum class FactBand { Untried, MostlyWrong, Mixed, MostlyRight };
/// Right 80 % of the time or more: mostly right; under 50 %: mostly wrong; between: mixed.
FactBand BandOf(const FactTally& t);

struct DayTally {
  int answers = 0;
  int right = 0;
};

struct Summary {
  /// Per fact (first, second) of one operation, all grades together, over the whole record.
  std::map<Operation, std::map<std::pair<int, int>, FactTally>> facts;
  /// The last `days` local days, oldest first; the last one is the day of `now`.
  std::vector<DayTally> days;
  /// These count only what falls within those days, as the page that shows them says.
  float medianSeconds = 0;  ///< 0 with no answers
  int answers = 0;
  int right = 0;
  int rounds = 0;
};

Summary Summarise(const std::vector<AnswerRecord>& answers, const std::vector<RoundRecord>& rounds, std::int64_t now,
                  int days);

/// Whole local days from the day of `from` to the day of `to` (negative when `to` is earlier).
int DaysBetween(std::int64_t from, std::int64_t to);

}  // namespace ss
