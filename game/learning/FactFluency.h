#pragma once
// Where each fact stands, from its last three tries: "not yet" (missed or let pass in two of
// them), "fluent" (right within the thinking threshold in two of them), and "right but slow"
// between. A fact with one try is not yet when it was missed; two quick tries are needed to be
// fluent. The threshold is the grown-up's, per grade band (2 to 8 s; 6 s for grades 1 and 2,
// 3 s for grades 3 and 4 by default), and each try is held to the threshold of its own grade.
//
// A right answer from before the thinking time was kept counts as quick when even its whole
// time from the first number was within the threshold (the thinking time can only be less).
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/Facts.h"

namespace ss {

class Log;
class SettingsStore;

enum class FactState { Untried, NotYet, Slow, Fluent };

/// What the corner shows for one fact: its last tries (oldest first) and median thinking time.
struct FactDetail {
  FactState state = FactState::Untried;
  std::vector<AnswerRecord> last;  ///< up to three
  float medianThink = -1;          ///< over the tries that kept one; negative: none
  int tries = 0;
};

class FactFluency {
 public:
  static constexpr int kLastTries = 3;

  FactFluency(float youngSeconds = 6, float olderSeconds = 3) : young_(youngSeconds), older_(olderSeconds) {}
  /// The thresholds the grown-up set (defaults when none).
  static FactFluency FromSettings(const SettingsStore& store, Log* log = nullptr);

  float Threshold(int grade) const { return grade <= 2 ? young_ : older_; }
  /// Right within the threshold of its grade.
  bool Quick(const AnswerRecord& r) const;
  /// The state after `tries` of one fact, oldest first (only the last three count).
  FactState Of(std::span<const AnswerRecord> tries) const;
  /// Every fact of `op` in `records` (all grades together), with its state and detail.
  std::map<std::pair<int, int>, FactDetail> Facts(const std::vector<AnswerRecord>& records, Operation op) const;

 private:
  float young_, older_;
};

}  // namespace ss
