#include "learning/CorrectionCard.h"

#include <algorithm>

#include "learning/ExplainedCard.h"
#include "learning/Operation.h"
#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"

namespace ss {

std::string CorrectionCard::EquationText(const Judgement& j) {
  const auto op = ChosenOperation();
  return std::to_string(j.first) + " " + (op ? OperationSymbol(*op) : "?") + " " + std::to_string(j.second) +
         " = " + std::to_string(j.right);
}

namespace {
// How much of [centre - half, centre + half] the brush's height [low, high] covers.
float Overlap(float centre, float half, float low, float high) {
  return std::max(0.0f, std::min(centre + half, high) - std::max(centre - half, low));
}
}  // namespace

void CorrectionCard::Show(const Judgement& j) {
  GameObject* layer = card.Get();
  if (!layer) return;
  // A miss is explained when a picture can be made (an operation is chosen).
  const bool explain = !j.correct && explainer.Get() && explainer->Show(j);
  if (GameObject* e = explained.Get()) e->SetActive(explain);
  if (SpriteDisplay* p = plain.Get()) p->visible = !explain;
  if (TextLabel* l = equation.Get()) {
    l->text = EquationText(j);
    l->Object().localPosition.x = j.correct ? -0.4f : 0.0f;  // room for the tick on its right
    l->Object().localPosition.y = explain ? explainedEquationY : plainEquationY;
  }
  const float half = explain ? explainedHalfHeight : plainHalfHeight;
  float y = upperY;
  if (const GameObject* brush = character.Get()) {
    const float by = brush->localPosition.y;  // in the view: the brush rides with the camera
    if (Overlap(lowerY, half, by - 1, by + 1) < Overlap(upperY, half, by - 1, by + 1)) y = lowerY;
  }
  layer->localPosition.y = y;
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
