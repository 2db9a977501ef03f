/*
 * Collects touched numbers into an equation, judges the third one and tells the watchers.
 * SetNumbers fills the static slots in order: the second number makes Calculation work out the
 * result and opens answerTime, the third goes to CheckAnswer, which gives feedback and points,
 * calls the watchers and empties the slots for the next equation. OnFrame copies the slots to the
 * labels, so other code changes the display by changing the state.
 */
#include "equations/EquationController.h"

#include <algorithm>
#include <utility>

#include "learning/Operation.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Translate.h"
#include "platform/media/TextLabel.h"
#include "presentation/ExpressionChanger.h"
#include "presentation/TrailFeedback.h"
#include "round/GameController.h"
#include "settings/GlobalVariables.h"
#include "settings/ReadAloud.h"

namespace ss {

void EquationController::ClearEquation() {
  firstNumber.reset();
  secondNumber.reset();
  answer.reset();
  answerTime = false;
}

// The static state outlives a board, so a half-built equation from an earlier round must be
// dropped here.
void EquationController::OnStart() {
  SetVariables();
  ClearEquation();
}

void EquationController::OnFrame() {
  const auto show = [](const Ref<TextLabel>& slot, const std::optional<std::string>& value) {
    if (TextLabel* l = slot.Get()) {
      if (value)
        l->text = ShownNumber(*value);
      else
        l->text.clear();
    }
  };
  show(slotOne, firstNumber);
  show(slotTwo, secondNumber);
  show(slotThree, answer);
}

void EquationController::SetVariables() {
  TextLabel* op = operation.Get();
  if (!op) return;
  // One operation is chosen at a time; should several flags be set, division shows first, then
  // multiplication, subtraction, addition.
  const char* sign = Globals::opDiv    ? OperationSymbol(Operation::Div)
                     : Globals::opMult ? OperationSymbol(Operation::Mul)
                     : Globals::opSub  ? OperationSymbol(Operation::Sub)
                     : Globals::opAdd  ? OperationSymbol(Operation::Add)
                                       : nullptr;
  // Built as a string first: GCC 12 takes a short literal assigned in place for an overlapping
  // copy (-Wrestrict) in the hardened Release build.
  if (sign) op->text = std::string(sign);
  // A sign of dots alone (":", "·") is drawn larger, to stand as tall as "+" and "=" beside it.
  const bool dots = op->text == ":" || op->text == "\u00b7";
  // Scales only when the kind of sign changes; otherwise a second call would enlarge a dot sign
  // from 1.5 to 2.25 times its size.
  if (dots != dotsEnlarged_) op->size *= dots ? kDotSignScale : 1 / kDotSignScale;
  dotsEnlarged_ = dots;
}

void EquationController::SetNumbers(int input) {
  if (!firstNumber) {
    firstNumber = std::to_string(input);
    firstAt_ = Time();
    ReadAloud(GetEngine(), SpokenEquation(firstNumber, secondNumber));
  } else if (!secondNumber) {
    secondNumber = std::to_string(input);
    // The result must be ready before answerTime is set, because a new bubble group that sees the
    // flag draws its answers around calculateAnswer.
    Calculation();
    answerTime = true;
    ReadAloud(GetEngine(), SpokenEquation(firstNumber, secondNumber));
  } else if (!answer) {
    // Filled before judging, so Pending() is already false while the watchers and GameOver run.
    answer = std::to_string(input);
    CheckAnswer(input);
  }
}

// Later flags overwrite earlier ones, so with several set division wins, in the same order as the
// sign in SetVariables. With none set the previous result stays.
void EquationController::Calculation() {
  const int a = std::stoi(firstNumber.value_or("0"));
  const int b = std::stoi(secondNumber.value_or("0"));
  if (Globals::opAdd) calculateAnswer = a + b;
  if (Globals::opSub) calculateAnswer = a - b;
  if (Globals::opMult) calculateAnswer = a * b;
  // A divisor of 0 never comes from the generator; guard so a stray one cannot crash the round.
  if (Globals::opDiv) calculateAnswer = b != 0 ? a / b : 0;
}

void EquationController::CheckAnswer(int chosenAnswer) {
  GameObject* cam = FindWithTag("MainCamera");
  TrailFeedback* feedback = cam ? cam->Get<TrailFeedback>() : nullptr;
  if (chosenAnswer == calculateAnswer) {
    correct_ = true;
    ReadAloud(GetEngine(), Tr("Right!"));
    if (feedback) feedback->CorrectAnswer();
    StartRoutine(Delay(0.1f));
    const int a = std::stoi(firstNumber.value_or("0"));
    const int b = std::stoi(secondNumber.value_or("0"));
    // Subtraction and division pay more than their small results: 9 - 4 gives 5 + 9 = 14 points,
    // 12 / 3 gives 12 + 3 = 15.
    int points = 0;
    if (Globals::opAdd) points = calculateAnswer;
    if (Globals::opSub) points = calculateAnswer + a;
    if (Globals::opMult) points = calculateAnswer;
    if (Globals::opDiv) points = a + b;
    if (GameController* round = cam ? cam->Get<GameController>() : nullptr) round->ChangeScore(points);
  } else {
    correct_ = false;
    // The miss, then the true equation that the card shows.
    ReadAloud(GetEngine(), std::string(Tr("Not quite.")) + " " +
                               SpokenEquation(firstNumber, secondNumber, std::to_string(calculateAnswer)));
    if (feedback) feedback->IncorrectAnswer();
    StartRoutine(Delay(0.1f));
  }
  // Taken even when nobody watches, so this touch's timing cannot be counted for a later answer.
  const AnswerTiming timing = std::exchange(touchTiming, {});
  if (!judged.empty()) {
    Judgement j{std::stoi(firstNumber.value_or("0")), std::stoi(secondNumber.value_or("0")), chosenAnswer,
                calculateAnswer, correct_, static_cast<float>(Time() - firstAt_)};
    // In reach for 2.5 s with 0.75 s of travel leaves 1.75 s of thinking; travel longer than the
    // reach time gives 0. Unmeasured timing leaves both fields at -1.
    if (timing.sinceReach >= 0) {
      j.travelSeconds = std::max(timing.travel, 0.0f);
      j.thinkSeconds = std::max(timing.sinceReach - j.travelSeconds, 0.0f);
    }
    for (const auto& watch : judged) watch(j);
  }
  // With endingTimer set, this judgement ends the round; the slots are still filled while GameOver
  // runs.
  if (auto* round = Object().Get<GameController>(); round && round->endingTimer) round->GameOver();
  ClearEquation();
}

void EquationController::LetPass() {
  // Dropped before the early return, so timing from a group that went by never reaches the next
  // answer.
  touchTiming = {};
  if (!answerTime || !firstNumber || !secondNumber) return;
  const Judgement j{std::stoi(*firstNumber), std::stoi(*secondNumber), 0, calculateAnswer, false,
                    static_cast<float>(Time() - firstAt_)};
  for (const auto& watch : letPass) watch(j);
}

// Reads correct_ after the wait, so the face shows the latest judgement. The face is looked for on
// the player's last child but one, hence the need for two children.
Routine EquationController::Delay(float delay) {
  co_await Wait(delay);
  GameObject* p = player.Get();
  if (!p || p->ChildCount() < 2) co_return;
  if (auto* face = p->Child(p->ChildCount() - 2).Get<ExpressionChanger>()) {
    if (correct_)
      face->Tongue();
    else
      face->Angry();
  }
}

}  // namespace ss
