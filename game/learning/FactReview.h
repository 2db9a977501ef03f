#pragma once
// "Bring back missed facts", a grown-ups' setting (off by default): a fact missed recently comes
// back in the round, at most one equation in three, until it has been answered right in two
// later rounds. A fact missed in this round joins the review two equations later, so it comes
// back while the correction is still fresh but not at once.
//
// A review equation offers its numbers one bucket at a time (the number generator asks
// StageNumber before drawing): the first number alone, then, once taken, the second alone; the
// answers are drawn as always. Only facts the grade's own draws could offer are brought back.
#include <optional>
#include <vector>

#include "equations/Judgement.h"
#include "learning/Facts.h"
#include "platform/core/Component.h"

namespace ss {

class FactReview : public Component {
 public:
  /// Read from the settings at the round's start; off leaves every draw to the generator.
  bool enabled = false;

  /// The number a review equation offers at this stage, if this equation is one: the first
  /// number while none is chosen, the second once the first one taken is the fact's.
  std::optional<int> StageNumber(bool secondStage, int firstChosen);
  void Judged(const Judgement& j);

  const std::vector<Fact>& Due() const { return due_; }

 protected:
  void OnStart() override;

 private:
  struct Pending {
    Fact fact;
    int dueAt = 0;  ///< the equation (count of judged ones) from which it may come back
  };
  std::vector<Fact> due_;          ///< from earlier rounds, most recent miss first
  std::vector<Pending> missed_;    ///< missed in this round, most recent first
  std::optional<Fact> current_;    ///< the fact of the equation being built, if it is a review
  int judged_ = 0;
  int lastReview_ = -3;
};

}  // namespace ss
