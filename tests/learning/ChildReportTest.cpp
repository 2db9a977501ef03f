// A child's report says what their record says: the facts fluent of the grade's set, the week by
// week figures, the days and minutes, and the facts to practise next, over answers whose states
// are known.
#include <gtest/gtest.h>

#include <algorithm>

#include "learning/ChildReport.h"
#include "settings/GlobalVariables.h"

namespace ss {
namespace {

constexpr std::int64_t kStart = 1'800'000'000, kDay = 24 * 3600;

// Builds a grade 3 multiplication try. A wrong one answers one more than the product, so 3 x 10 is
// stored as 31, and the whole time is one second more than the thinking.
AnswerRecord Mul(std::int64_t time, int a, int b, bool right, float think, std::int64_t round) {
  AnswerRecord r{time, 3, Operation::Mul, a, b, right ? a * b : a * b + 1, right, think + 1, round};
  r.thinkSeconds = think;
  r.travelSeconds = 0.5f;
  return r;
}

TEST(ChildReport, ItsFiguresAreTheRecords) {
  Globals::Reset();
  // Eight days apart, so the two rounds fall in different weeks of the report.
  const std::int64_t day1 = kStart, day9 = kStart + 8 * kDay;
  // The times are chosen around grade 3's limit of 3 s. The last three tries of 3 x 10 are a miss
  // and two quick rights, which makes it fluent only in the second week.
  std::vector<AnswerRecord> answers = {
      Mul(day1 + 10, 7, 2, true, 1.0f, 1),   Mul(day1 + 20, 7, 2, true, 1.2f, 1),  // fluent
      Mul(day1 + 30, 3, 10, false, 2, 1),    Mul(day1 + 40, 3, 10, false, 2, 1),   // not yet
      Mul(day1 + 50, 4, 2, true, 5.0f, 1),                                          // right but slow
      Mul(day1 + 60, 7, 7, true, 1, 1),      Mul(day1 + 600, 7, 7, true, 1, 1),    // not in grade 3's set
      Mul(day9 + 100, 3, 10, true, 1.5f, 2), Mul(day9 + 110, 3, 10, true, 2.0f, 2),  // fluent now
  };
  // This is the round's last entry, so it lengthens the time played to 125 s although it isn't
  // counted as an answer.
  AnswerRecord passed = Mul(day9 + 125, 5, 2, false, -1, 2);
  passed.passed = true;
  passed.thinkSeconds = -1;
  answers.push_back(passed);  // let pass: not yet, and no answer
  const std::vector<RoundRecord> rounds = {{1, day1, 3, Operation::Mul, 1}, {2, day9, 3, Operation::Mul, 1}};
  ASSERT_TRUE(Globals::grade == 0);

  const ChildReport r = MakeChildReport(answers, rounds, "Ann", FactFluency(6, 3));
  EXPECT_EQ(Globals::grade, 0) << "the settings record's grade is left as it was";
  EXPECT_EQ(r.nickname, "Ann");
  ASSERT_EQ(r.ops.size(), 1u);
  const OperationReport& mul = r.ops[0];
  EXPECT_EQ(mul.op, Operation::Mul);
  EXPECT_EQ(mul.grade, 3);
  const auto inSet = [&](int a, int b) {
    return std::find(mul.set.begin(), mul.set.end(), Fact{a, b}) != mul.set.end();
  };
  EXPECT_TRUE(inSet(7, 2));
  EXPECT_TRUE(inSet(3, 10));
  EXPECT_FALSE(inSet(7, 7)) << "grade 3 multiplies by 2 and 10";
  EXPECT_EQ(mul.fluent, 2) << "7 x 2 and 3 x 10; 7 x 7 is fluent but not the grade's";
  EXPECT_EQ(mul.states.at({4, 2}), FactState::Slow);
  EXPECT_EQ(mul.states.at({5, 2}), FactState::NotYet);

  ASSERT_EQ(r.weeks.size(), 2u);
  EXPECT_EQ(r.weeks[0].fluent, 1);
  // Two tries each of 7 x 2, 3 x 10 and 7 x 7 and one of 4 x 2 make seven; the two misses leave
  // five right.
  EXPECT_EQ(r.weeks[0].answers, 7);
  EXPECT_EQ(r.weeks[0].right, 5);
  // Fluent facts carry over: 7 x 2 has no try in this week but still counts beside 3 x 10.
  EXPECT_EQ(r.weeks[1].fluent, 2);
  EXPECT_EQ(r.weeks[1].answers, 2) << "a sum let pass is no answer";
  EXPECT_EQ(r.weeks[1].right, 2);
  EXPECT_EQ(r.days, 2);
  // Together 725 s, which is 12 whole minutes; the eight days between the rounds add nothing.
  EXPECT_EQ(r.minutes, 12) << "600 s and 125 s from each round's start to its last answer";

  // The order is by need: facts not yet known, then slow ones, then untried facts of the grade's
  // set to fill the list.
  ASSERT_EQ(r.next.size(), ChildReport::kNext);
  EXPECT_EQ(r.next[0].fact, (Fact{5, 2}));
  EXPECT_EQ(r.next[0].state, FactState::NotYet);
  EXPECT_EQ(r.next[1].fact, (Fact{4, 2}));
  EXPECT_EQ(r.next[1].state, FactState::Slow);
  for (std::size_t i = 2; i < r.next.size(); ++i) {
    EXPECT_EQ(r.next[i].state, FactState::Untried);
    EXPECT_TRUE(inSet(r.next[i].fact.first, r.next[i].fact.second));
  }
}

TEST(ChildReport, AChildWithNoAnswersHasAnEmptyReport) {
  const ChildReport r = MakeChildReport({}, {}, "Bo", FactFluency());
  EXPECT_TRUE(r.ops.empty());
  EXPECT_TRUE(r.weeks.empty());
  EXPECT_TRUE(r.next.empty());
  EXPECT_EQ(r.days, 0);
}

}  // namespace
}  // namespace ss
