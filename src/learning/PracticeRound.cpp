/*
 * Steers a round towards the facts the player should practise. OnStart builds a plan from past
 * answers, StageNumber offers the current fact one number at a time, and Judged reports the result
 * and clears the fact so that the next call draws another.
 */
#include "learning/PracticeRound.h"

#include "learning/AnswerRecords.h"
#include "platform/core/Engine.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

namespace ss {

PracticeRound::PracticeRound() = default;
PracticeRound::~PracticeRound() = default;

void PracticeRound::OnStart() {
  SettingsStore& store = GetEngine().Store();
  enabled = GrownUpSettings::Get(store, setting::kPracticePlan, &Logger()) != 0;
  const auto op = ChosenOperation();
  if (!enabled || !op) {
    enabled = false;
    return;
  }
  std::vector<AnswerRecord> history;
  // Answers returns its vector by value, so the loop may outlive the temporary AnswerRecords.
  for (const AnswerRecord& r : AnswerRecords(store, Logger()).Answers())
    if (r.grade == Globals::grade && r.op == *op) history.push_back(r);
  const PlanFocus focus{GrownUpSettings::Get(store, setting::kFocusFrom, &Logger()),
                                  GrownUpSettings::Get(store, setting::kFocusTo, &Logger())};
  plan_ = std::make_unique<PracticePlan>(PlanFacts(*op), history, FactFluency::FromSettings(store, &Logger()),
                                         GetEngine().wallClock(), focus);
}

// No value means the plan has no suggestion. With 7 and 8 current, the first stage gives 7 on
// every call; the second gives 8 if 7 was chosen, otherwise nothing.
std::optional<int> PracticeRound::StageNumber(bool secondStage, int firstChosen) {
  if (!enabled || !plan_) return std::nullopt;
  if (secondStage) {
    if (current_ && current_->first == firstChosen) return current_->second;
    return std::nullopt;
  }
  if (!current_) current_ = plan_->Next(Rand());
  if (!current_) return std::nullopt;
  return current_->first;
}

void PracticeRound::Judged(const Judgement& j) {
  if (!enabled || !plan_) return;
  plan_->Judged({j.first, j.second}, j.correct);
  current_.reset();
}

// Counts as a miss in the plan.
void PracticeRound::LetPass(const Judgement& j) {
  if (!enabled || !plan_) return;
  plan_->Judged({j.first, j.second}, false);
}

}  // namespace ss
