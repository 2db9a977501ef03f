#include "learning/Facts.h"

#include <algorithm>
#include <map>
#include <set>

#include "settings/GlobalVariables.h"

namespace ss {

namespace {
bool Within(int n, int lo, int bound) { return n >= lo && n < bound; }
bool Listed(int n, const std::vector<int>& list) { return std::find(list.begin(), list.end(), n) != list.end(); }

// The grade 4 dividends: products of two listed divisors, never 1.
bool ListedProduct(int n, const std::vector<int>& list) {
  for (int a : list)
    for (int b : list)
      if (a * b == n) return n != 1;
  return false;
}
}  // namespace

bool FactFits(Operation op, const Fact& f) {
  const int a = f.first, b = f.second;
  switch (op) {
    case Operation::Add:
      return Within(a, Globals::minAdd, Globals::maxAdd) && Within(b, Globals::minAdd, Globals::maxAdd) &&
             a + b <= Globals::limit;
    case Operation::Sub:
      return Within(a, 2, Globals::maxSub) && Within(b, Globals::minSub, Globals::maxSub) && b <= a;
    case Operation::Mul:
      return Within(a, Globals::minMult, Globals::maxMult) && Listed(b, Globals::multipliers);
    case Operation::Div:
      if (Globals::grade == 3) return b == 2 && a % 2 == 0 && Within(a, 0, 42);
      // The round's divisor is any divisor of the dividend up to 12, so the quotient may pass
      // the tables (32 ÷ 1, 120 ÷ 8): such a fact is asked, so it may be brought back.
      if (Globals::grade == 4) return b >= 1 && b <= 12 && a % b == 0 && ListedProduct(a, Globals::divisors);
      return false;
  }
  return false;
}

std::vector<Fact> DueFacts(const std::vector<AnswerRecord>& records, int grade, Operation op, std::int64_t now) {
  struct History {
    std::int64_t lastMissTime = 0;
    std::int64_t lastMissRound = 0;
    std::size_t lastMissAt = 0;  ///< position in the record, to order by recency
    bool missed = false;
    std::set<std::int64_t> rightRounds;  ///< rounds after the last miss with a right answer
  };
  std::map<std::pair<int, int>, History> facts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const AnswerRecord& r = records[i];
    if (r.grade != grade || r.op != op) continue;
    History& h = facts[{r.first, r.second}];
    if (!r.right) {
      h = {r.time, r.round, i, true, {}};
    } else if (h.missed && r.round != h.lastMissRound) {
      h.rightRounds.insert(r.round);
    }
  }
  std::vector<std::pair<std::size_t, Fact>> due;
  for (const auto& [key, h] : facts) {
    const Fact f{key.first, key.second};
    if (h.missed && h.rightRounds.size() < 2 && now - h.lastMissTime <= kRecentSeconds && FactFits(op, f))
      due.push_back({h.lastMissAt, f});
  }
  std::sort(due.begin(), due.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<Fact> out;
  for (const auto& [at, f] : due) out.push_back(f);
  return out;
}

}  // namespace ss
