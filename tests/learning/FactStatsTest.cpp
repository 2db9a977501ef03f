// What the grown-ups' corner shows, worked out over records whose figures are known.
#include <gtest/gtest.h>

#include <string>

#include "learning/FactStats.h"
#include "support/TimeZone.h"

namespace ss {
namespace {

// 2027-01-15 12:00 UTC, read in UTC so that every day is 24 hours long.
constexpr std::int64_t kNow = 1'800'000'000 + 4 * 3600;
constexpr std::int64_t kDay = 24 * 3600;

AnswerRecord At(std::int64_t daysAgo, bool right, float seconds, int a = 3, int b = 4) {
  return {kNow - daysAgo * kDay, 2, Operation::Add, a, b, right ? a + b : 0, right, seconds, 1};
}

TEST(FactStats, EightyPerCentRightIsMostlyRightAndUnderHalfMostlyWrong) {
  const struct {
    int tries, right;
    FactBand band;
  } cases[] = {{0, 0, FactBand::Untried},    {5, 4, FactBand::MostlyRight}, {10, 8, FactBand::MostlyRight},
               {5, 5, FactBand::MostlyRight}, {10, 7, FactBand::Mixed},      {2, 1, FactBand::Mixed},
               {3, 1, FactBand::MostlyWrong}, {1, 0, FactBand::MostlyWrong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.tries));
    EXPECT_EQ(BandOf({c.tries, c.right}), c.band);
  }
}

// The last four weeks are the 28 local days ending today: the day 28 days back and what lies
// ahead of today (a clock set wrong) count in no figure of the page; the fact grids keep all.
TEST(FactStats, TheLastFourWeeksCountOnlyTheirOwnDaysOldestFirst) {
  test::TimeZone utc("UTC0");
  const std::vector<AnswerRecord> answers = {
      At(40, true, 9), At(28, true, 100), At(27, false, 4),           // before, and the oldest day kept
      At(1, true, 3),  At(0, true, 1),    At(0, false, 10), At(0, true, 2),  // yesterday and today
      At(-1, true, 7),                                                // tomorrow
  };
  const std::vector<RoundRecord> rounds = {
      {1, kNow - 28 * kDay, 2, Operation::Add}, {2, kNow - 27 * kDay, 2, Operation::Add}, {3, kNow, 2, Operation::Add}};
  const Summary s = Summarise(answers, rounds, kNow, 28);
  EXPECT_EQ(s.answers, 5);
  EXPECT_EQ(s.right, 3);
  EXPECT_EQ(s.rounds, 2);
  EXPECT_FLOAT_EQ(s.medianSeconds, 3);  // of 4, 3, 1, 10, 2
  ASSERT_EQ(s.days.size(), 28u);
  for (std::size_t d = 0; d < 28; ++d) {
    SCOPED_TRACE(d);
    const DayTally want = d == 27 ? DayTally{3, 2} : d == 26 ? DayTally{1, 1} : d == 0 ? DayTally{1, 0} : DayTally{};
    EXPECT_EQ(s.days[d].answers, want.answers);
    EXPECT_EQ(s.days[d].right, want.right);
  }
  const FactTally all = s.facts.at(Operation::Add).at({3, 4});
  EXPECT_EQ(all.tries, 8);
  EXPECT_EQ(all.right, 6);
}

TEST(FactStats, TheMedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
  test::TimeZone utc("UTC0");
  EXPECT_FLOAT_EQ(Summarise({At(0, true, 10), At(0, true, 1), At(0, true, 3), At(0, true, 2)}, {}, kNow, 28).medianSeconds,
                  2.5f);
  EXPECT_FLOAT_EQ(Summarise({}, {}, kNow, 28).medianSeconds, 0);
}

}  // namespace
}  // namespace ss
