#pragma once
// The relaxed round, a grown-ups' setting (and the round of buckets that wait): no clock; the round ends after a chosen number of
// answered sums. While on, it holds the round controller's time up (so neither the countdown nor
// a time bonus matters), shows the sums still to go where the time was, and after the last
// answer lets the controller end the round by its own rule, with nothing pending.
#include "equations/Judgement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class GameController;
class TextLabel;

class RelaxedRound : public Component {
 public:
  /// Read from the settings at the round's start; 0 keeps the timed round.
  int equations = 0;
  /// The clock beside the time, hidden while the round has none.
  Ref<GameObject> clock;
  int Answered() const { return answered_; }
  /// Counts one answered sum; the last one ends the round.
  void Judged(const Judgement& j);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void HoldTime();
  int answered_ = 0;
};

}  // namespace ss
