/*
 * Feeds a round's sums from the practice plan and now and then slips in a fact of the paired
 * operation. OnStart builds the plan from the playing child's answers and collects the paired
 * facts that child is fluent in. StageNumber then picks a fact and holds it in current_ while its
 * numbers are offered, until Judged clears it. While mixed_ is set the operation flags in Globals
 * are the paired operation's, and Judged or the destructor puts them back.
 */
#include "learning/PracticeRound.h"

#include "equations/EquationController.h"
#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

namespace ss {

PracticeRound::PracticeRound() = default;

void PracticeRound::OnStart() {
  SettingsStore& store = GetEngine().Store();
  enabled = GrownUpSettings::Get(store, setting::kPracticePlan, &Logger()) != 0;
  const auto op = ChosenOperation();
  if (!enabled || !op) {
    enabled = false;
    return;
  }
  // This child's own facts: a sibling's answers say nothing of what this child knows.
  const std::vector<AnswerRecord> answers =
      AnswerRecords(store, Logger()).Answers(Profiles(store, Logger()).Playing());
  std::vector<AnswerRecord> history;
  for (const AnswerRecord& r : answers)
    if (r.grade == Globals::grade && r.op == *op) history.push_back(r);
  const PlanFocus focus{GrownUpSettings::Get(store, setting::kFocusFrom, &Logger()),
                                  GrownUpSettings::Get(store, setting::kFocusTo, &Logger())};
  const FactFluency fluency = FactFluency::FromSettings(store, &Logger());
  plan_ = std::make_unique<PracticePlan>(PlanFacts(*op), history, fluency, GetEngine().wallClock(), focus);

  chosen_ = *op;
  paired_ = *op == Operation::Add ? Operation::Sub
            : *op == Operation::Sub ? Operation::Add
            : *op == Operation::Mul ? Operation::Div
                                    : Operation::Mul;
  std::vector<AnswerRecord> paired;
  for (const AnswerRecord& r : answers)
    if (r.grade == Globals::grade && r.op == paired_) paired.push_back(r);
  for (const auto& [fact, detail] : fluency.Facts(paired, paired_))
    if (detail.state == FactState::Fluent && FactFits(paired_, {fact.first, fact.second}) &&
        focus.Holds({fact.first, fact.second}))
      pairedKnown_.push_back({fact.first, fact.second});
  // An empty list is what switches mixing off, and a single known fact would otherwise come back
  // as every mixed sum.
  if (pairedKnown_.size() < kKnownToMix) pairedKnown_.clear();
}

void PracticeRound::UseOperation(Operation op) {
  Globals::opAdd = op == Operation::Add;
  Globals::opSub = op == Operation::Sub;
  Globals::opMult = op == Operation::Mul;
  Globals::opDiv = op == Operation::Div;
  if (GameObject* cam = FindWithTag("MainCamera"))
    if (auto* board = cam->Get<EquationController>()) board->SetVariables();
}

PracticeRound::~PracticeRound() {
  // Leaving the round in the middle of a mixed sum (the pause menu's Again or Menu) leaves the
  // chosen operation, not the paired one, for what comes next.
  if (mixed_) {
    Globals::opAdd = chosen_ == Operation::Add;
    Globals::opSub = chosen_ == Operation::Sub;
    Globals::opMult = chosen_ == Operation::Mul;
    Globals::opDiv = chosen_ == Operation::Div;
  }
}

std::optional<int> PracticeRound::StageNumber(bool secondStage, int firstChosen) {
  if (!enabled || !plan_) return std::nullopt;
  if (secondStage) {
    // For the fact 7 and 5, the second stage offers 5 only if the child took 7; after another
    // first number the generator draws.
    if (current_ && current_->first == firstChosen) return current_->second;
    return std::nullopt;
  }
  if (!current_) {
    ++sums_;
    // Sums 4, 8, 12 and so on are mixed; asking again within the same sum does not advance sums_,
    // as current_ is still held.
    if (!pairedKnown_.empty() && sums_ % kMixEvery == 0) {
      current_ = pairedKnown_[nextPaired_++ % pairedKnown_.size()];
      mixed_ = true;
      UseOperation(paired_);
    } else {
      current_ = plan_->Next(Rand());
    }
  }
  if (!current_) return std::nullopt;
  return current_->first;
}

void PracticeRound::Judged(const Judgement& j) {
  if (!enabled || !plan_) return;
  if (mixed_) {
    mixed_ = false;
    UseOperation(chosen_);
  } else {
    // The numbers passed on are the judgement's, not current_'s, since the child may have taken
    // another first number.
    plan_->Judged({j.first, j.second}, j.correct);
  }
  current_.reset();
}

void PracticeRound::LetPass(const Judgement& j) {
  // The plan holds only the chosen operation's facts, so a mixed sum let pass is not reported to
  // it.
  if (!enabled || !plan_ || mixed_) return;
  plan_->Judged({j.first, j.second}, false);
}

}  // namespace ss
