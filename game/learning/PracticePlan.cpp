#include "learning/PracticePlan.h"

#include <algorithm>
#include <span>

#include "learning/FactStats.h"
#include "platform/core/Random.h"
#include "settings/GlobalVariables.h"

namespace ss {

namespace {
using Key = std::pair<int, int>;
Key KeyOf(const Fact& f) { return {f.first, f.second}; }

// The times tables in the order children usually learn them.
int TableRank(int n) {
  constexpr int order[] = {1, 2, 10, 5, 11, 3, 4, 9, 6, 8, 7, 12};
  for (int i = 0; i < 12; ++i)
    if (order[i] == n) return i;
  return 12;
}

int Result(Operation op, const Fact& f) {
  switch (op) {
    case Operation::Add: return f.first + f.second;
    case Operation::Sub: return f.first - f.second;
    case Operation::Mul: return f.first * f.second;
    case Operation::Div: return f.second ? f.first / f.second : 0;
  }
  return 0;
}
}  // namespace

std::vector<Fact> PlanFacts(Operation op) {
  std::vector<Fact> out;
  // Wide enough for every preset: sums below 40, products and dividends up to 12 x 12.
  for (int a = 0; a <= 144; ++a)
    for (int b = 0; b <= 20; ++b)
      if (FactFits(op, {a, b})) out.push_back({a, b});
  const auto rank = [op](const Fact& f) {
    if (op == Operation::Mul) return std::make_pair(TableRank(f.second) * 16 + TableRank(f.first), f.first);
    if (op == Operation::Div) return std::make_pair(TableRank(f.second) * 16 + TableRank(Result(op, f)), f.first);
    return std::make_pair(Result(op, f), f.first);
  };
  std::stable_sort(out.begin(), out.end(), [&](const Fact& x, const Fact& y) { return rank(x) < rank(y); });
  return out;
}

bool PlanFocus::Holds(const Fact& f) const {
  if (from <= 0 && to <= 0) return true;
  const int a = from > 0 ? from : to, b = to > 0 ? to : from;
  const int lo = std::min(a, b), hi = std::max(a, b);
  const auto in = [&](int n) { return n >= lo && n <= hi; };
  return in(f.first) || in(f.second);
}

PracticePlan::PracticePlan(std::vector<Fact> facts, const std::vector<AnswerRecord>& history,
                           const FactFluency& fluency, std::int64_t now, PlanFocus focus) {
  for (const Fact& f : facts)
    if (focus.Holds(f)) facts_.push_back(f);
  if (facts_.empty()) facts_ = std::move(facts);  // a focus that holds nothing here is no focus

  std::map<Key, std::vector<AnswerRecord>> tries;
  for (const AnswerRecord& r : history) tries[{r.first, r.second}].push_back(r);
  struct Seen {
    Fact fact;
    FactState state;
    std::int64_t lastTime;
  };
  std::vector<Seen> seen;
  for (const Fact& f : facts_) {
    const auto it = tries.find(KeyOf(f));
    if (it == tries.end()) {
      fresh_.push_back(f);
      continue;
    }
    FactState state = fluency.Of(it->second);
    if (state == FactState::NotYet) notYet_.insert(KeyOf(f));
    // Fluent by its last tries, but not yet asked on three days since it was last not known:
    // still being learnt, so it keeps coming back a day at a time.
    std::set<int> days;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      const int day = DaysBetween(it->second[i].time, now);
      if (fluency.Of(std::span(it->second).first(i + 1)) == FactState::NotYet)
        days = {day};
      else if (!days.empty())
        days.insert(day);
    }
    if (state == FactState::Fluent && !days.empty() && days.size() < kDaysToLearn) state = FactState::Slow;
    const std::int64_t last = it->second.back().time;
    seen.push_back({f, state, last});
    if (state != FactState::Fluent && DaysBetween(last, now) == 0) notYetToday_.insert(KeyOf(f));
  }
  placing_ = seen.empty();
  if (placing_) {
    // A sample spread evenly over the facts, in their order: the easy end and the hard end.
    const std::size_t n = std::min<std::size_t>(kPlacement, facts_.size());
    for (std::size_t i = n; i-- > 0;) placement_.push_back(facts_[i * facts_.size() / n]);
    return;
  }
  // Longest waiting first (Pop takes from the back, so the lists are kept in reverse).
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) {
    if ((x.state == FactState::NotYet) != (y.state == FactState::NotYet)) return x.state != FactState::NotYet;
    return x.lastTime > y.lastTime;
  });
  int learning = 0;
  for (const Seen& s : seen) {
    if (s.state == FactState::Fluent) {
      review_.push_back(s.fact);
      fluent_.insert(KeyOf(s.fact));
    } else {
      ++learning;
      if (!notYetToday_.count(KeyOf(s.fact))) due_.push_back(s.fact);
    }
  }
  std::reverse(fresh_.begin(), fresh_.end());
  newAllowed_ = std::clamp(kLearning - learning, 0, kNewPerRound);
}

std::optional<Fact> PracticePlan::Pop(std::vector<Fact>& list) {
  // The last one in the list, unless it was the sum just asked and another is waiting.
  if (list.empty()) return std::nullopt;
  std::size_t at = list.size() - 1;
  if (last_ && list[at] == *last_ && list.size() > 1) --at;
  const Fact f = list[at];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return f;
}

std::optional<Fact> PracticePlan::Next(Random& random) {
  std::optional<Fact> f;
  const auto retry = std::find_if(retry_.begin(), retry_.end(), [&](const auto& r) { return r.second <= asked_; });
  if (!placing_ && retry != retry_.end()) {
    f = retry->first;
    retry_.erase(retry);
  } else if (placing_) {
    f = Pop(placement_);
  } else {
    // Would a miss now take the share below the target? Then a fluent fact first.
    const bool behind = asked_ > 0 && static_cast<float>(right_) < kTargetRight * static_cast<float>(asked_ + 1);
    if (behind) f = review_.empty() ? FluentAgain(random) : Pop(review_);
    if (!f) f = Pop(due_);
    if (!f && newAsked_ < newAllowed_ && (f = Pop(fresh_))) ++newAsked_;
    if (!f) f = Pop(review_);
  }
  if (!f) f = Fallback(random);
  if (f) {
    last_ = f;
    ++asked_;
  }
  return f;
}

std::optional<Fact> PracticePlan::FluentAgain(Random& random) {
  std::vector<Fact> open;
  for (const Fact& f : facts_)
    if (fluent_.count(KeyOf(f)) && !notYet_.count(KeyOf(f)) && !(last_ && f == *last_)) open.push_back(f);
  return LeastRecent(open, random);
}

std::optional<Fact> PracticePlan::LeastRecent(const std::vector<Fact>& open, Random& random) const {
  if (open.empty()) return std::nullopt;
  const auto age = [&](const Fact& f) {
    const auto it = lastAsked_.find(KeyOf(f));
    return it == lastAsked_.end() ? -1 : it->second;
  };
  int oldest = age(open.front());
  for (const Fact& f : open) oldest = std::min(oldest, age(f));
  std::vector<Fact> pick;
  for (const Fact& f : open)
    if (age(f) == oldest) pick.push_back(f);
  return pick[static_cast<std::size_t>(random.Range(0, static_cast<int>(pick.size())))];
}

std::optional<Fact> PracticePlan::Fallback(Random& random) {
  // Nothing left that the rules ask for: a fluent fact again, the one asked least recently in
  // this round; failing that a fact not held back for today (a new one only then); any fact
  // when every one is held back.
  std::vector<Fact> open;
  const auto gather = [&](auto&& keep) {
    for (const Fact& f : facts_)
      if (keep(f) && !(last_ && f == *last_)) open.push_back(f);
  };
  gather([&](const Fact& f) { return fluent_.count(KeyOf(f)) > 0 && !notYet_.count(KeyOf(f)); });
  // Right but slow today: again today does not break the rule for facts not yet known.
  if (open.empty()) gather([&](const Fact& f) { return notYetToday_.count(KeyOf(f)) && !notYet_.count(KeyOf(f)); });
  if (open.empty()) gather([&](const Fact& f) { return !notYetToday_.count(KeyOf(f)); });
  // Everything is held back for today: a fact not yet known is still never asked twice a day.
  if (open.empty()) gather([&](const Fact& f) { return !notYet_.count(KeyOf(f)); });
  if (open.empty()) open = facts_;
  const auto picked = LeastRecent(open, random);
  if (!picked) return std::nullopt;
  const Fact f = *picked;
  if (std::find(fresh_.begin(), fresh_.end(), f) != fresh_.end()) {
    std::erase(fresh_, f);
    ++newAsked_;
  }
  return f;
}

void PracticePlan::Judged(const Fact& f, bool right) {
  right_ += right;
  // A miss of a fact being learnt comes back once a little later in the round, to be recalled
  // while its correction is fresh; then not again that day.
  if (!right && !placing_ && !fluent_.count(KeyOf(f)) && retried_.insert(KeyOf(f)).second)
    retry_.push_back({f, asked_ + kRetryAfter});
  if (!right) notYet_.insert(KeyOf(f));
  lastAsked_[KeyOf(f)] = asked_;
  // A fact still being learnt is not asked again today: it comes back on a later day.
  if (!fluent_.count(KeyOf(f))) notYetToday_.insert(KeyOf(f));
  std::erase(due_, f);
  std::erase(fresh_, f);
}

}  // namespace ss
