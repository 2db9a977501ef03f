// "Bring back missed facts": which facts are due, and a bot's round with the review on.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "autoplay/Autoplay.h"
#include "equations/EquationController.h"
#include "learning/AnswerRecords.h"
#include "learning/FactReview.h"
#include "learning/Facts.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "learning/ReviewRound.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Checks which missed facts are due from lists of answers made by hand, and which facts fit a
// grade, then has the bot play whole multiplication rounds with the review on and off. A played
// round yields its judgements and the places where a single bucket was offered, both counted by
// equation, so the two can be set against each other. FactFits is given no grade, so the globals
// must be reset and a grade chosen before it is asked.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kDay = 24 * 3600;

// Builds a record as if answered in the given round. The answer is reckoned as a product whatever
// the operation, so a miss of 7 and 2 stores 15.
AnswerRecord Answer(std::int64_t round, int a, int b, bool right, std::int64_t daysAgo = 1, int grade = 3,
                    Operation op = Operation::Mul) {
  AnswerRecord r;
  // Adding the round's id makes later rounds later in time within the same day, while answers of
  // one round share one time: round 2 a day ago is kNow - 86400 + 2.
  r.time = kNow - daysAgo * kDay + round;
  r.grade = grade;
  r.op = op;
  r.first = a;
  r.second = b;
  r.answer = right ? a * b : a * b + 1;
  r.right = right;
  r.round = round;
  return r;
}

TEST(FactReview, AMissIsDueUntilAnsweredRightInTwoLaterRounds) {
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
  struct Case {
    const char* what;
    std::vector<AnswerRecord> records;
    bool due;
  };
  const Case cases[] = {
      {"missed once", {Answer(1, 7, 2, false)}, true},
      {"right in one later round", {Answer(1, 7, 2, false), Answer(2, 7, 2, true), Answer(2, 7, 2, true)}, true},
      {"right in two later rounds", {Answer(1, 7, 2, false), Answer(2, 7, 2, true), Answer(3, 7, 2, true)}, false},
      {"right twice in the round of the miss", {Answer(1, 7, 2, false), Answer(1, 7, 2, true), Answer(1, 7, 2, true)}, true},
      // The round of the miss is not a later one, however the rights fall around it.
      {"right in the round of the miss and in one later round",
       {Answer(1, 7, 2, false), Answer(1, 7, 2, true), Answer(2, 7, 2, true)},
       true},
      {"missed again after two rights",
       {Answer(1, 7, 2, false), Answer(2, 7, 2, true), Answer(3, 7, 2, true), Answer(4, 7, 2, false)},
       true},
      {"never missed", {Answer(1, 7, 2, true)}, false},
      {"missed three weeks ago", {Answer(1, 7, 2, false, 21)}, false},
      {"another grade's miss", {Answer(1, 7, 2, false, 1, 4)}, false},
      {"another operation's miss", {Answer(1, 7, 2, false, 1, 3, Operation::Add)}, false},
      // Grade 3 multiplies by 2 and 10 only: 7 x 5 is none of its facts.
      {"outside the grade's ranges", {Answer(1, 7, 5, false)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto due = DueFacts(c.records, 3, Operation::Mul, kNow);
    EXPECT_EQ(due.size(), c.due ? 1u : 0u);
  }
  // The window's edges: a miss exactly 14 days before now is recent, a second more is not.
  for (const auto& [ago, due] : {std::pair{kRecentSeconds, true}, std::pair{kRecentSeconds + 1, false}}) {
    SCOPED_TRACE(ago);
    AnswerRecord miss = Answer(1, 7, 2, false);
    miss.time = kNow - ago;
    EXPECT_EQ(DueFacts({miss}, 3, Operation::Mul, kNow).size(), due ? 1u : 0u);
  }
  const auto order = DueFacts({Answer(1, 3, 2, false), Answer(1, 8, 10, false), Answer(2, 3, 10, false)}, 3,
                              Operation::Mul, kNow);
  EXPECT_EQ(order, (std::vector<Fact>{{3, 10}, {8, 10}, {3, 2}})) << "the most recent miss first";
}

TEST(FactReview, TheGradesRangesBoundEveryFact) {
  struct Case {
    int grade;
    const char* op;
    Fact fact;
    bool fits;
  };
  const Case cases[] = {
      {1, "add", {4, 5}, true},   {1, "add", {9, 1}, false},  {1, "add", {8, 3}, false},  {2, "add", {9, 9}, true},
      {1, "sub", {8, 8}, true},   {1, "sub", {1, 0}, false},  {2, "sub", {5, 7}, false},  {3, "mul", {0, 10}, true},
      {3, "mul", {10, 2}, false}, {4, "mul", {11, 12}, true}, {3, "div", {40, 2}, true},  {3, "div", {9, 3}, false},
      {4, "div", {132, 11}, true}, {4, "div", {26, 2}, false}, {4, "div", {1, 1}, false}, {4, "div", {144, 12}, true},
      // Grade 4's round asks any divisor up to 12 of a dividend, so the quotient may pass 12.
      {4, "div", {32, 1}, true},   {4, "div", {120, 8}, true}, {4, "div", {90, 2}, true},  {4, "div", {144, 1}, true},
      {4, "div", {24, 13}, false}, {4, "div", {13, 1}, false}, {4, "div", {120, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.grade) + c.op + " " + std::to_string(c.fact.first) + "," +
                 std::to_string(c.fact.second));
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(c.grade, c.op));
    EXPECT_EQ(FactFits(*OperationFromName(c.op), c.fact), c.fits);
  }
}

// Equation by equation: a fact missed in the round waits out its two equations (never sooner),
// and once brought back and answered right it is done for the round; a miss of it again starts
// its wait afresh.
TEST(FactReview, AMissComesBackNoEarlierThanTwoEquationsLaterAndARightAnswerEndsIt) {
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
  FactReview review;
  review.enabled = true;
  const auto judge = [&](int a, int b, bool right) { review.Judged({a, b, right ? a * b : 0, a * b, right, 1}); };
  std::vector<std::optional<int>> offered;
  const auto equation = [&](int a, int b, bool right) {
    offered.push_back(review.StageNumber(false, 0));
    judge(a, b, right);
  };
  equation(3, 2, true);    // 0
  equation(7, 2, false);   // 1: the miss
  equation(4, 10, true);   // 2: too soon for it
  equation(7, 2, true);    // 3: back, and right
  for (int i = 0; i < 6; ++i) equation(5, 2, true);  // 4-9: done with
  EXPECT_EQ(offered, (std::vector<std::optional<int>>{std::nullopt, std::nullopt, std::nullopt, 7, std::nullopt,
                                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt}));
}

using test::PlayWithReview;
using test::ReviewRound;

TEST(FactReview, AFactMissedInTheRoundComesBackWithinFiveEquationsAtMostOneInThree) {
  test::TestEngine t(21);
  const ReviewRound r = PlayWithReview(t, 0.5f, 21);
  ASSERT_GT(r.judged.size(), 12u);
  int checkedMisses = 0;
  // Only misses with five equations after them can be checked: with 13 judged, the last one looked
  // at is index 7.
  for (std::size_t m = 0; m + 5 < r.judged.size(); ++m) {
    if (r.judged[m].correct) continue;
    SCOPED_TRACE("miss at equation " + std::to_string(m));
    bool back = false;
    for (std::size_t k = m + 1; k <= m + 5; ++k)
      back = back || (r.judged[k].first == r.judged[m].first && r.judged[k].second == r.judged[m].second);
    EXPECT_TRUE(back);
    ++checkedMisses;
    if (checkedMisses == 1) break;  // later misses may queue behind earlier ones
  }
  // Fails if no miss was found early enough, in which case the loop would have checked nothing.
  EXPECT_EQ(checkedMisses, 1);
  ASSERT_FALSE(r.reviews.empty());
  // Far enough below 0 that a review at the very first equation passes the distance check.
  int last = -10;
  // The set runs in rising order, so each is compared with the one just before: reviews at 4 and 7
  // are allowed, at 4 and 6 not.
  for (int at : r.reviews) {
    EXPECT_GE(at - last, 3) << "review equations at " << last << " and " << at;
    last = at;
  }
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
  for (const Judgement& j : r.judged) EXPECT_TRUE(FactFits(Operation::Mul, {j.first, j.second}));
}

// Every fact a grade 4 division round asks (120 ÷ 8 and 32 ÷ 1 among them) is one the review
// may bring back.
TEST(FactReview, EveryFactAGradeFourDivisionRoundAsksFits) {
  int quotientsPastTheTables = 0;
  for (const std::uint64_t seed : {3u, 4u, 5u}) {
    test::TestEngine t(seed);
    const ReviewRound r = PlayWithReview(t, 0.5f, seed, 4, "div");
    ASSERT_GT(r.judged.size(), 8u);
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(4, "div"));
    for (const Judgement& j : r.judged) {
      EXPECT_TRUE(FactFits(Operation::Div, {j.first, j.second})) << j.first << " / " << j.second;
      quotientsPastTheTables += j.second > 0 && j.first / j.second > 12;
    }
  }
  EXPECT_GT(quotientsPastTheTables, 0) << "the rounds asked no such fact, so the check saw nothing";
}

TEST(FactReview, AFactMissedInAnEarlierRoundComesBackEarlyAndTheRoundIsUnchangedWhenOff) {
  test::TestEngine t(5);
  {
    AnswerRecords records(*t.store, t.log);
    const auto round = records.AddRound({0, kNow - kDay, 3, Operation::Mul});
    ASSERT_TRUE(records.Add(Answer(round, 7, 10, false)));
  }
  const ReviewRound r = PlayWithReview(t, 1.0f, 5);
  ASSERT_GE(r.judged.size(), 9u);
  // Brought back once and answered right, it leaves the round's review: no sum after it is one.
  EXPECT_EQ(r.reviews, std::set<int>{0});
  EXPECT_EQ(r.judged[0].first, 7);
  EXPECT_EQ(r.judged[0].second, 10);

  // Off (the default), the same record leaves the draws alone: the same seed plays as before.
  std::vector<std::pair<int, int>> facts[2];
  for (int i = 0; i < 2; ++i) {
    test::TestEngine u(5);
    if (i == 1) {
      AnswerRecords records(*u.store, u.log);
      records.Add(Answer(records.AddRound({0, kNow - kDay, 3, Operation::Mul}), 7, 10, false));
    }
    Globals::Reset();
    ChooseGradeAndOperation(3, "mul");
    u.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
    u.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
    u.engine->Start("SampleScene");
    u.scene().FindWithTag("MainCamera")->Get<EquationController>()->judged.push_back(
        [&facts, i](const Judgement& j) { facts[i].push_back({j.first, j.second}); });
    Autoplay bot(*u.engine, {1.0f, 3, "mul", 1, "Test"}, 5);
    for (int f = 0; f < 60 * 60 && u.scene().Name() == "SampleScene"; ++f) {
      bot.Tick();
      u.engine->Step(Engine::kFixedFrameTime);
    }
  }
  EXPECT_FALSE(facts[0].empty());
  EXPECT_EQ(facts[0], facts[1]);
}

}  // namespace
}  // namespace ss
