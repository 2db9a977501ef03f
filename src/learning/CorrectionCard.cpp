#include "learning/CorrectionCard.h"

#include "learning/Operation.h"
#include "platform/core/GameObject.h"
#include "platform/media/TextLabel.h"

namespace ss {

std::string CorrectionCard::EquationText(const Judgement& j) {
  const auto op = ChosenOperation();
  return std::to_string(j.first) + " " + (op ? OperationSymbol(*op) : "?") + " " + std::to_string(j.second) +
         " = " + std::to_string(j.right);
}

void CorrectionCard::Show(const Judgement& j) {
  GameObject* layer = card.Get();
  if (!layer) return;
  if (TextLabel* l = equation.Get()) {
    l->text = EquationText(j);
    l->Object().localPosition.x = j.correct ? -0.4f : 0.0f;  // room for the tick on its right
  }
  if (GameObject* t = tick.Get()) t->SetActive(j.correct);
  layer->SetActive(true);
  correct_ = j.correct;
  hideAt_ = Time() + (j.correct ? tickSeconds : correctionSeconds);
}

bool CorrectionCard::Showing() const {
  const GameObject* layer = card.Get();
  return layer && layer->ActiveSelf();
}

void CorrectionCard::OnFrame() {
  // Game time: a paused round keeps the card up, so the child still gets the whole look at it.
  if (Showing() && Time() + 1e-6 >= hideAt_) card.Get()->SetActive(false);
}

}  // namespace ss
