#pragma once
// After each judged answer, the true equation on a card: after a miss, "7 × 8 = 56" stays for
// `correctionSeconds` so the child sees the right answer, on a taller card with a picture of why
// and the related fact (ExplainedCard); after a right answer the completed equation stays a
// shorter moment with a tick. Play goes on underneath, but the card is drawn over everything of
// the round but the board and the score, so nothing covers it; it shows while no buckets are on
// the way (the next group comes when it goes), away from the board, and on the side of the view
// the brush is not on. A new answer replaces the card.
#include <string>

#include "equations/Judgement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class ExplainedCard;
class SpriteDisplay;
class TextLabel;

class CorrectionCard : public Component {
 public:
  float correctionSeconds = 2.0f;
  float tickSeconds = 1.0f;
  Ref<GameObject> card;          ///< the card's layer; inactive while nothing is shown
  Ref<TextLabel> equation;       ///< the true equation
  Ref<GameObject> tick;          ///< shown after a right answer only
  Ref<SpriteDisplay> plain;      ///< the short card of a right answer
  Ref<GameObject> explained;     ///< the taller card of a miss, with its picture
  Ref<ExplainedCard> explainer;
  Ref<GameObject> character;     ///< the brush, whose side of the view the card keeps off
  /// Where the card's centre goes in the view: above the brush's resting place, or, when the brush
  /// is there, low down.
  float upperY = 0.55f, lowerY = -3.0f;
  float plainHalfHeight = 0.66f, explainedHalfHeight = 1.65f;
  /// The equation's height on each card.
  float plainEquationY = 0.03f, explainedEquationY = 1.0f;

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
