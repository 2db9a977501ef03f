// The three states of a fact over tables of tries with known answers.
#include <gtest/gtest.h>

#include <string>

#include "learning/FactFluency.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// One letter a try, oldest first: q right in 1 s of thinking, s right in 5 s, w wrong, p let
// pass, o right from before thinking times were kept in 2.5 s in all, O the same in 9 s.
std::vector<AnswerRecord> Tries(const std::string& letters, int grade = 3) {
  std::vector<AnswerRecord> out;
  for (const char c : letters) {
    AnswerRecord r;
    r.grade = grade;
    r.op = Operation::Mul;
    r.right = c == 'q' || c == 's' || c == 'o' || c == 'O';
    r.passed = c == 'p';
    r.thinkSeconds = c == 'q' ? 1.0f : c == 's' ? 5.0f : -1.0f;
    r.seconds = c == 'O' ? 9.0f : c == 'o' ? 2.5f : 7.0f;
    out.push_back(r);
  }
  return out;
}

TEST(FactFluency, TheStateComesFromTheLastThreeTries) {
  const struct {
    const char* tries;
    FactState want;
  } cases[] = {
      {"", FactState::Untried},
      {"w", FactState::NotYet},
      {"p", FactState::NotYet},
      {"q", FactState::Slow},  // one quick try is not yet two
      {"s", FactState::Slow},
      {"qq", FactState::Fluent},
      {"wq", FactState::Slow},
      {"ww", FactState::NotYet},
      {"wp", FactState::NotYet},  // passing by counts as a miss
      {"qwq", FactState::Fluent},
      {"qsq", FactState::Fluent},
      {"sqs", FactState::Slow},
      {"wqw", FactState::NotYet},
      {"qqww", FactState::NotYet},  // the old quick ones are forgotten
      {"wwwqq", FactState::Fluent},
      {"wwwqs", FactState::Slow},
      {"oo", FactState::Fluent},  // a whole time within the threshold bounds the thinking
      {"OO", FactState::Slow},
  };
  const FactFluency fluency;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tries);
    EXPECT_EQ(fluency.Of(Tries(c.tries)), c.want);
  }
}

TEST(FactFluency, EachTryIsHeldToTheThresholdOfItsGradeAndTheGrownUpsSetting) {
  const FactFluency byDefault;
  EXPECT_EQ(byDefault.Of(Tries("ss", 2)), FactState::Fluent) << "5 s is within grade 2's 6 s";
  EXPECT_EQ(byDefault.Of(Tries("ss", 3)), FactState::Slow) << "but not within grade 3's 3 s";

  test::TestEngine t;
  ASSERT_TRUE(GrownUpSettings::Set(*t.store, setting::kFluentOlder, 5));
  EXPECT_EQ(FactFluency::FromSettings(*t.store).Of(Tries("ss", 3)), FactState::Fluent);
  ASSERT_TRUE(GrownUpSettings::Set(*t.store, setting::kFluentYoung, 1));  // clamped to 2
  EXPECT_EQ(FactFluency::FromSettings(*t.store).Threshold(1), 2.0f);
}

TEST(FactFluency, TheDetailKeepsTheLastThreeTriesAndTheMedianThinkingTime) {
  std::vector<AnswerRecord> records = Tries("wsqqp");
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].first = 6;
    records[i].second = 7;
    records[i].time = static_cast<std::int64_t>(i);
  }
  AnswerRecord other = records[0];
  other.second = 8;
  records.push_back(other);
  const auto facts = FactFluency().Facts(records, Operation::Mul);
  ASSERT_EQ(facts.size(), 2u);
  const FactDetail& d = facts.at({6, 7});
  EXPECT_EQ(d.state, FactState::Fluent);
  EXPECT_EQ(d.tries, 5);
  ASSERT_EQ(d.last.size(), 3u);
  EXPECT_EQ(d.last[0].time, 2);
  EXPECT_TRUE(d.last[2].passed);
  EXPECT_FLOAT_EQ(d.medianThink, 1.0f) << "5, 1, 1: the wrong and passed tries keep none";
  EXPECT_LT(facts.at({6, 8}).medianThink, 0.0f);
  EXPECT_TRUE(FactFluency().Facts(records, Operation::Add).empty());
}

}  // namespace
}  // namespace ss
