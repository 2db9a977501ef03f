/*
 * Judges how well facts are known from recorded answers. Facts groups the answers of one operation
 * by their two numbers and hands each group to Of, which weighs the last tries using Quick.
 * Nothing is sorted by time here, so records must come in oldest first.
 */
#include "learning/FactFluency.h"

#include <algorithm>

#include "settings/GrownUpSettings.h"

namespace ss {

FactFluency FactFluency::FromSettings(const SettingsStore& store, Log* log) {
  return FactFluency(static_cast<float>(GrownUpSettings::Get(store, setting::kFluentYoung, log)),
                     static_cast<float>(GrownUpSettings::Get(store, setting::kFluentOlder, log)));
}

bool FactFluency::Quick(const AnswerRecord& r) const {
  if (!r.right || r.passed) return false;
  const float think = r.thinkSeconds >= 0 ? r.thinkSeconds : r.seconds;
  return think <= Threshold(r.grade);
}

FactState FactFluency::Of(std::span<const AnswerRecord> tries) const {
  if (tries.empty()) return FactState::Untried;
  // Taking the smaller count keeps the subtraction from wrapping below zero: 2 tries start at 0, 5
  // tries start at 2.
  const auto last = tries.subspan(tries.size() - std::min<std::size_t>(tries.size(), kLastTries));
  int missed = 0, quick = 0;
  for (const AnswerRecord& r : last) {
    missed += !r.right || r.passed;
    quick += Quick(r);
  }
  // A quick try is never a missed one, so among three tries both counts cannot reach 2. One miss
  // and one quick answer fall through to Slow.
  if (missed >= 2 || (last.size() == 1 && missed == 1)) return FactState::NotYet;
  if (quick >= 2) return FactState::Fluent;
  return FactState::Slow;
}

std::map<std::pair<int, int>, FactDetail> FactFluency::Facts(const std::vector<AnswerRecord>& records,
                                                             Operation op) const {
  std::map<std::pair<int, int>, std::vector<AnswerRecord>> tries;
  for (const AnswerRecord& r : records)
    if (r.op == op) tries[{r.first, r.second}].push_back(r);
  std::map<std::pair<int, int>, FactDetail> out;
  for (const auto& [fact, all] : tries) {
    FactDetail& d = out[fact];
    d.state = Of(all);
    d.tries = static_cast<int>(all.size());
    d.last.assign(all.end() - std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(all.size()), kLastTries), all.end());
    std::vector<float> thinks;
    for (const AnswerRecord& r : all)
      if (!r.passed && r.thinkSeconds >= 0) thinks.push_back(r.thinkSeconds);
    if (!thinks.empty()) {
      std::sort(thinks.begin(), thinks.end());
      const std::size_t n = thinks.size();
      // Over all tries with a known time, wrong answers included: 2, 3, 4, 9 give 3.5, and 2, 3, 9
      // give 3.
      d.medianThink = n % 2 ? thinks[n / 2] : (thinks[n / 2 - 1] + thinks[n / 2]) / 2;
    }
  }
  return out;
}

}  // namespace ss
