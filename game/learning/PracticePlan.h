#pragma once
// The practice plan, a grown-ups' setting (off by default: it picks the round's sums). When on,
// each sum of the round is a fact of the grade and operation chosen by what the answer record
// knows of the child:
//
// - the first time (no try of these facts yet) a short placement: a sample spread across them;
// - a fact being learnt that is missed comes back once a few sums later, while its correction is
//   fresh; otherwise facts not yet fluent (not yet, or right but slow) come back on later days,
//   once a day, the one waiting longest first: spaced, never all at once; one that was not yet known
//   keeps coming back until it is fluent and has been asked on kDaysToLearn separate days since;
// - a few new facts (at most kNewPerRound a round) join while the facts being learnt are few;
// - fluent facts, the one seen longest ago first, are mixed in whenever the round's share of
//   right answers falls below kTargetRight, and fill the round once nothing else is due;
// - a pinned focus keeps it all to facts with a number in [focusFrom, focusTo].
//
// Every fact comes from the list it is given, which the caller makes from the sums the grade's
// own draws could offer (PlanFacts), so every sum stays within the grade's ranges.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/FactFluency.h"
#include "learning/Facts.h"

namespace ss {

class Random;

/// Every fact of `op` that the grade preset now in the settings record could offer, in the order
/// a child learns them: smaller answers first, and for the times tables the easy tables first.
std::vector<Fact> PlanFacts(Operation op);

/// A pinned focus: facts with either number from `from` to `to` (one of them 0: that one alone;
/// both 0: every fact).
struct PlanFocus {
  int from = 0, to = 0;
  bool Holds(const Fact& f) const;
};

class PracticePlan {
 public:
  static constexpr int kNewPerRound = 4;
  static constexpr int kLearning = 8;  ///< no new facts while this many are being learnt
  static constexpr int kPlacement = 10;
  static constexpr float kTargetRight = 0.8f;
  /// A fact once not known counts as learnt only when asked on this many separate days since.
  static constexpr std::size_t kDaysToLearn = 3;
  /// A missed fact being learnt is asked again once in the round, after this many other sums.
  static constexpr int kRetryAfter = 3;

  /// `history`: the answer record's rows of this grade and operation, oldest first; `now` the
  /// wall clock (a try on its local day counts as today's).
  PracticePlan(std::vector<Fact> facts, const std::vector<AnswerRecord>& history, const FactFluency& fluency,
               std::int64_t now, PlanFocus focus = {});

  /// The next sum's fact; none only when the list of facts is empty.
  std::optional<Fact> Next(Random& random);
  /// What became of the last fact asked (a sum let pass is not right).
  void Judged(const Fact& f, bool right);

  bool Placing() const { return placing_; }
  int NewAsked() const { return newAsked_; }
  int Asked() const { return asked_; }
  int Right() const { return right_; }

 private:
  std::optional<Fact> Pop(std::vector<Fact>& list);
  std::optional<Fact> Fallback(Random& random);
  /// A fluent fact again (not one missed in this round), the one asked least recently.
  std::optional<Fact> FluentAgain(Random& random);
  std::optional<Fact> LeastRecent(const std::vector<Fact>& open, Random& random) const;

  std::vector<Fact> facts_;
  std::vector<Fact> placement_, due_, fresh_, review_;
  std::set<std::pair<int, int>> notYetToday_;  ///< asked today and not fluent: not again today
  std::set<std::pair<int, int>> fluent_;
  std::set<std::pair<int, int>> notYet_;  ///< not yet known, or missed in this round
  std::vector<std::pair<Fact, int>> retry_;  ///< missed: asked again once this many are asked
  std::set<std::pair<int, int>> retried_;
  std::map<std::pair<int, int>, int> lastAsked_;
  bool placing_ = false;
  int newAllowed_ = 0, newAsked_ = 0, asked_ = 0, right_ = 0;
  std::optional<Fact> last_;
};

}  // namespace ss
