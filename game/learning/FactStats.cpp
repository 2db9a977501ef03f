#include "learning/FactStats.h"

#include <algorithm>

#include "learning/LocalTime.h"

namespace ss {

namespace {
// The local calendar day of `t`, as a day count that subtracts across month and year ends.
std::int64_t LocalDay(std::int64_t t) {
  const std::tm local = LocalTm(t);
  // Days from civil date (proleptic Gregorian), so daylight-saving changes do not shift days.
  int y = local.tm_year + 1900;
  const int m = local.tm_mon + 1, d = local.tm_mday;
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe;
}
}  // namespace

FactBand BandOf(const FactTally& t) {
  if (t.tries == 0) return FactBand::Untried;
  if (t.right * 5 >= t.tries * 4) return FactBand::MostlyRight;
  if (t.right * 2 < t.tries) return FactBand::MostlyWrong;
  return FactBand::Mixed;
}

int DaysBetween(std::int64_t from, std::int64_t to) { return static_cast<int>(LocalDay(to) - LocalDay(from)); }

Summary Summarise(const std::vector<AnswerRecord>& answers, const std::vector<RoundRecord>& rounds, std::int64_t now,
                  int days) {
  Summary s;
  s.days.assign(static_cast<std::size_t>(std::max(days, 0)), {});
  const auto within = [&](std::int64_t time) {
    const int ago = DaysBetween(time, now);
    return ago >= 0 && ago < days;
  };
  for (const RoundRecord& r : rounds) s.rounds += within(r.time);
  std::vector<float> times;
  for (const AnswerRecord& r : answers) {
    FactTally& f = s.facts[r.op][{r.first, r.second}];
    ++f.tries;
    f.right += r.right;
    // A sum let pass is a try at its fact, but no answer.
    if (r.passed || !within(r.time)) continue;
    ++s.answers;
    s.right += r.right;
    times.push_back(r.seconds);
    DayTally& d = s.days[static_cast<std::size_t>(days - 1 - DaysBetween(r.time, now))];
    ++d.answers;
    d.right += r.right;
  }
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    s.medianSeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }
  return s;
}

}  // namespace ss
