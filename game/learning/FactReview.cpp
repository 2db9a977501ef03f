#include "learning/FactReview.h"

#include <algorithm>

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "platform/core/Engine.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

namespace ss {

namespace {
constexpr int kEvery = 3;        // at most one review equation in this many
constexpr int kMissedLater = 2;  // equations after a miss before it comes back
}  // namespace

void FactReview::OnStart() {
  enabled = GrownUpSettings::Get(GetEngine().Store(), setting::kReviewMissed, &Logger()) != 0;
  const auto op = ChosenOperation();
  if (!enabled || !op) return;
  const AnswerRecords records(GetEngine().Store(), Logger());
  // This child's misses only: a sibling's come back to the sibling.
  const std::int64_t child = Profiles(GetEngine().Store(), Logger()).Playing();
  due_ = DueFacts(records.Answers(child), Globals::grade, *op, GetEngine().wallClock());
}

std::optional<int> FactReview::StageNumber(bool secondStage, int firstChosen) {
  if (!enabled) return std::nullopt;
  if (secondStage) {
    if (current_ && current_->first == firstChosen) return current_->second;
    return std::nullopt;
  }
  if (!current_ && judged_ - lastReview_ >= kEvery) {
    const auto ready = std::find_if(missed_.begin(), missed_.end(), [&](const Pending& p) { return p.dueAt <= judged_; });
    if (ready != missed_.end())
      current_ = ready->fact;
    else if (!due_.empty())
      current_ = due_.front();
  }
  if (!current_) return std::nullopt;
  return current_->first;
}

void FactReview::Judged(const Judgement& j) {
  if (!enabled) return;
  const Fact f{j.first, j.second};
  const auto op = ChosenOperation();
  if (current_ && *current_ == f) lastReview_ = judged_;
  current_.reset();
  ++judged_;
  // Taken out of this round's review either way: a right answer counts towards its two later
  // rounds; a miss comes back again as a fresh miss.
  std::erase_if(missed_, [&](const Pending& p) { return p.fact == f; });
  std::erase(due_, f);
  if (!j.correct && op && FactFits(*op, f)) missed_.insert(missed_.begin(), {f, judged_ + kMissedLater - 1});
}

}  // namespace ss
