#pragma once
// After each judged answer, the true equation on a card: after a miss, "7 × 8 = 56" stays for
// `correctionSeconds` so the child sees the right answer; after a right answer the completed
// equation stays a shorter moment with a tick. Play goes on underneath; the card is drawn below
// the buckets and away from the board, so it hides neither. A new answer replaces the card.
#include <string>

#include "equations/Judgement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class SpriteDisplay;
class TextLabel;

class CorrectionCard : public Component {
 public:
  float correctionSeconds = 2.0f;
  float tickSeconds = 1.0f;
  Ref<GameObject> card;          ///< the card's layer; inactive while nothing is shown
  Ref<TextLabel> equation;       ///< the true equation
  Ref<GameObject> tick;          ///< shown after a right answer only

  /// Shows the equation of `j` with the current operation's symbol.
  void Show(const Judgement& j);
  bool Showing() const;
  /// Showing the right answer after a miss (not the tick after a right one).
  bool Correcting() const { return Showing() && !correct_; }
  /// "7 × 8 = 56" for the current operation.
  static std::string EquationText(const Judgement& j);

 protected:
  void OnFrame() override;

 private:
  double hideAt_ = 0;
  bool correct_ = false;
};

}  // namespace ss
