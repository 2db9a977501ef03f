#pragma once
// The practice plan in the round (a grown-ups' setting, off by default): at the round's start it
// reads the answer record of the grade and operation and makes the plan; then each sum offers
// the plan's fact one bucket at a time (the number generator asks StageNumber before drawing),
// as the review of missed facts does, and the answers are drawn as always. A first number's
// group that goes by untouched brings the same number again; answers let pass count as a miss.
//
// Once the child knows (is fluent in) two facts of the operation paired with the round's (+ with
// -, x with ÷), every kMixEvery-th sum is one of those, the one asked least lately: the board
// shows that operation for the sum, the record keeps it as one, and the round's own operation
// is back as soon as it is judged (or the round is left).
#include <memory>
#include <optional>

#include "equations/Judgement.h"
#include "learning/Facts.h"
#include "learning/PracticePlan.h"
#include "platform/core/Component.h"

namespace ss {

class PracticeRound : public Component {
 public:
  PracticeRound();
  ~PracticeRound() override;

  /// Read from the settings at the round's start; off leaves every draw to the generator.
  bool enabled = false;

  /// The number the plan's sum offers at this stage: its first number while none is chosen,
  /// its second once the first one taken is the plan's.
  std::optional<int> StageNumber(bool secondStage, int firstChosen);
  void Judged(const Judgement& j);
  void LetPass(const Judgement& j);

  const PracticePlan* Plan() const { return plan_.get(); }

  static constexpr int kMixEvery = 4;
  static constexpr std::size_t kKnownToMix = 2;

 protected:
  void OnStart() override;

 private:
  void UseOperation(Operation op);

  std::unique_ptr<PracticePlan> plan_;
  std::optional<Fact> current_;
  Operation chosen_ = Operation::Add, paired_ = Operation::Sub;
  bool mixed_ = false;             ///< the current sum is of the paired operation
  std::vector<Fact> pairedKnown_;  ///< its fluent facts, asked in turn
  std::size_t nextPaired_ = 0;
  int sums_ = 0;

};

}  // namespace ss
