// The practice plan: what it asks over weeks of rounds by a simulated child, and a real round
// with it on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "autoplay/Autoplay.h"
#include "autoplay/SimulatedChild.h"
#include "platform/media/TextLabel.h"
#include "equations/EquationController.h"
#include "learning/AnswerRecords.h"
#include "learning/FactStats.h"
#include "learning/PracticePlan.h"
#include "learning/PracticeRound.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kDay = 24 * 3600;

struct Sum {
  int day;
  int round;
  Fact fact;
  bool right;
  bool placing;
};

// Rounds of `sums` sums, one a day, answered by a simulated child: the plan alone, no round.
std::vector<Sum> PlanDays(int grade, Operation op, int days, std::uint64_t seed, PlanFocus focus = {}, int sums = 15) {
  const FactFluency fluency;
  SimulatedChild child(seed);
  Random random(seed);
  std::vector<AnswerRecord> history;
  std::vector<Sum> out;
  for (int day = 0; day < days; ++day) {
    const std::int64_t now = kStart + day * kDay;
    PracticePlan plan(PlanFacts(op), history, fluency, now, focus);
    for (int s = 0; s < sums; ++s) {
      const auto f = plan.Next(random);
      if (!f) return out;
      const SimulatedChild::Answer a = child.Ask(*f, day);
      AnswerRecord r;
      r.time = now + s * 10;
      r.grade = grade;
      r.op = op;
      r.first = f->first;
      r.second = f->second;
      r.right = a.right;
      r.seconds = a.thinkSeconds + 3;
      r.thinkSeconds = a.thinkSeconds;
      r.round = day + 1;
      history.push_back(r);
      out.push_back({day, day + 1, *f, a.right, plan.Placing()});
      plan.Judged(*f, a.right);
    }
  }
  return out;
}

struct Grade {
  int grade;
  const char* op;
  Operation operation;
};
const Grade kGrades[] = {{1, "add", Operation::Add}, {2, "sub", Operation::Sub}, {3, "mul", Operation::Mul},
                         {3, "div", Operation::Div}, {4, "mul", Operation::Mul}, {4, "div", Operation::Div}};

TEST(PracticePlan, EverySumIsOneTheGradesOwnDrawsCouldOffer) {
  for (const Grade& g : kGrades) {
    SCOPED_TRACE(std::to_string(g.grade) + " " + g.op);
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(g.grade, g.op));
    const auto facts = PlanFacts(g.operation);
    ASSERT_FALSE(facts.empty());
    for (const Fact& f : facts) EXPECT_TRUE(FactFits(g.operation, f)) << f.first << " " << f.second;
    for (const Sum& s : PlanDays(g.grade, g.operation, 10, 3)) ASSERT_TRUE(FactFits(g.operation, s.fact));
  }
}

// Spaced, not massed: a fact not yet known comes back on later days, and within a day at most
// once more, a few sums after it was missed.
TEST(PracticePlan, ANotYetFactComesBackOnThreeSeparateDaysAtMostTwiceADayAndFewAreNewInARound) {
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(4, "mul"));
  const FactFluency fluency;
  constexpr int kDays = 40;
  for (const std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto sums = PlanDays(4, Operation::Mul, kDays, seed);
    std::map<std::pair<int, int>, std::vector<AnswerRecord>> tries;
    std::map<std::pair<int, int>, int> notYetSince;  // the first day it was not yet known
    std::map<std::pair<int, int>, std::set<int>> daysAsked;
    std::map<std::pair<std::pair<int, int>, int>, int> timesOnDay;
    std::map<int, std::set<std::pair<int, int>>> newIn;
    std::set<std::pair<int, int>> seen;
    for (const Sum& s : sums) {
      const auto key = std::make_pair(s.fact.first, s.fact.second);
      if (seen.insert(key).second && !s.placing) newIn[s.round].insert(key);
      const bool wasNotYet = fluency.Of(tries[key]) == FactState::NotYet;
      const int times = ++timesOnDay[{key, s.day}];
      EXPECT_FALSE(wasNotYet && times > 2)
          << "not yet known and asked " << times << " times on day " << s.day << ": " << s.fact.first << " x "
          << s.fact.second;
      daysAsked[key].insert(s.day);
      AnswerRecord r;
      r.grade = 4;
      r.right = s.right;
      r.thinkSeconds = 1;
      tries[key].push_back(r);
      if (fluency.Of(tries[key]) == FactState::NotYet && !notYetSince.count(key)) notYetSince[key] = s.day;
    }
    int checked = 0;
    for (const auto& [key, since] : notYetSince) {
      if (since > kDays - 15) continue;  // too late in the run to come back three times
      const auto& days = daysAsked[key];
      EXPECT_GE(std::count_if(days.begin(), days.end(), [since](int d) { return d >= since; }), 3)
          << key.first << " x " << key.second << " not yet known on day " << since;
      ++checked;
    }
    EXPECT_GT(checked, 5);
    for (const auto& [round, facts] : newIn) EXPECT_LE(facts.size(), 4u) << "round " << round;
  }
}

// Two quick tries in three make a fact fluent, even one missed two days ago: the plan still
// brings such a fact back, until it has been asked on three days since it was last not known.
TEST(PracticePlan, AFactOnceNotKnownIsNotCalledLearntBeforeThreeDays) {
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(4, "mul"));
  const auto at = [](int first, int daysAgo, bool right) {
    AnswerRecord r;
    r.time = kStart - daysAgo * kDay;
    r.grade = 4;
    r.op = Operation::Mul;
    r.first = first;
    r.second = 7;
    r.right = right;
    r.thinkSeconds = 1;
    return r;
  };
  // 6 x 7: missed, right, missed, right (fluent by its last three, not yet known three days ago).
  // 8 x 7: right and right, never missed.
  const std::vector<AnswerRecord> history = {at(6, 4, false), at(8, 4, true), at(6, 3, true),
                                             at(8, 3, true),  at(6, 2, false), at(6, 1, true)};
  ASSERT_EQ(FactFluency().Of(std::vector<AnswerRecord>{history[0], history[2], history[4], history[5]}),
            FactState::Fluent);
  const std::vector<Fact> facts = {{6, 7}, {8, 7}};
  PracticePlan plan(facts, history, FactFluency(), kStart);
  Random random(1);
  EXPECT_EQ(plan.Next(random), (Fact{6, 7})) << "still being learnt: due today";
  plan.Judged({6, 7}, true);
  EXPECT_EQ(plan.Next(random), (Fact{8, 7})) << "then the fluent one";
  // A day later, asked on three days since the miss: learnt.
  std::vector<AnswerRecord> later = history;
  later.push_back(at(6, 0, true));
  PracticePlan next(facts, later, FactFluency(), kStart + kDay);
  EXPECT_EQ(next.Next(random), (Fact{8, 7})) << "no fact is due: the fluent one seen longest ago comes";
}

// After the placement the plan mixes fluent facts in to keep the child right about four times
// in five: over the weeks, its share lies between 70 and 90 %.
TEST(PracticePlan, TheSimulatedChildIsRightBetween70And90PercentOfTheTime) {
  for (const Grade& g : kGrades) {
    SCOPED_TRACE(std::to_string(g.grade) + " " + g.op);
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(g.grade, g.op));
    for (const std::uint64_t seed : {1, 2}) {
      int right = 0, asked = 0;
      for (const Sum& s : PlanDays(g.grade, g.operation, 40, seed))
        if (s.day >= 5) {
          right += s.right;
          ++asked;
        }
      ASSERT_GT(asked, 0);
      const double share = static_cast<double>(right) / asked;
      EXPECT_GE(share, 0.70) << "seed " << seed;
      EXPECT_LE(share, 0.90) << "seed " << seed;
    }
  }
}

TEST(PracticePlan, APinnedFocusKeepsToItsNumbers) {
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(4, "mul"));
  const auto sums = PlanDays(4, Operation::Mul, 12, 4, {6, 8});
  ASSERT_FALSE(sums.empty());
  const auto in = [](int n) { return n >= 6 && n <= 8; };
  for (const Sum& s : sums) EXPECT_TRUE(in(s.fact.first) || in(s.fact.second)) << s.fact.first << " x " << s.fact.second;
  EXPECT_TRUE(PlanFocus{}.Holds({1, 1}));
  EXPECT_TRUE((PlanFocus{7, 0}.Holds({7, 3})));
  EXPECT_FALSE((PlanFocus{7, 0}.Holds({6, 3})));
}

// The real round: on, a first round is the placement, one bucket a number, within the ranges;
// off, the same seed plays the same sums whatever the record holds.
std::vector<std::pair<int, int>> PlayRound(test::TestEngine& t, bool plan, std::uint64_t seed) {
  GrownUpSettings::Set(*t.store, setting::kPracticePlan, plan ? 1 : 0);
  t.engine->wallClock = [] { return kStart; };
  Globals::Reset();
  EXPECT_TRUE(ChooseGradeAndOperation(4, "mul"));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  std::vector<std::pair<int, int>> facts;
  t.scene().FindWithTag("MainCamera")->Get<EquationController>()->judged.push_back(
      [&facts](const Judgement& j) { facts.push_back({j.first, j.second}); });
  Autoplay bot(*t.engine, {0.9f, 4, "mul", 1, "Test"}, seed);
  for (int f = 0; f < 60 * 400 && t.scene().Name() == "SampleScene"; ++f) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
  }
  EXPECT_EQ(t.scene().Name(), "EndScoreScreen");
  return facts;
}

TEST(PracticePlan, InTheRoundItAsksThePlansSumsAndOffChangesNothing) {
  test::TestEngine t(8);
  const auto planned = PlayRound(t, true, 8);
  ASSERT_GT(planned.size(), 5u);
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(4, "mul"));
  const auto facts = PlanFacts(Operation::Mul);
  for (std::size_t i = 0; i < planned.size() && i < PracticePlan::kPlacement; ++i)
    EXPECT_EQ(planned[i], std::make_pair(facts[i * facts.size() / PracticePlan::kPlacement].first,
                                         facts[i * facts.size() / PracticePlan::kPlacement].second))
        << "placement sum " << i;

  // Off, with the plan's round in the record or with none, the same seed plays the same sums.
  test::TestEngine fresh(8), recorded(8);
  const auto kept = AnswerRecords(*t.store, t.log).Answers();
  ASSERT_FALSE(kept.empty());
  {
    AnswerRecords into(*recorded.store, recorded.log);
    for (const AnswerRecord& r : kept) ASSERT_TRUE(into.Add(r));
  }
  const auto before = PlayRound(fresh, false, 8);
  const auto after = PlayRound(recorded, false, 8);
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after);
}

// Two division facts known: a multiplication round with the plan mixes them in, every fourth
// sum, shown and recorded as division; the round's own operation is back after each.
TEST(PracticePlan, OnceTwoFactsOfThePairedOperationAreKnownTheyAreMixedIn) {
  test::TestEngine t(12);
  {
    AnswerRecords records(*t.store, t.log);
    const auto round = records.AddRound({0, kStart - kDay, 3, Operation::Div});
    for (const int dividend : {8, 14})
      for (int i = 0; i < 2; ++i)
        records.Add({kStart - kDay + i, 3, Operation::Div, dividend, 2, dividend / 2, true, 2, round, false, 1, 0});
  }
  std::vector<std::pair<std::pair<int, int>, bool>> seen;  // the sum, and ÷ still set after it
  GrownUpSettings::Set(*t.store, setting::kPracticePlan, 1);
  t.engine->wallClock = [] { return kStart; };
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  t.scene().FindWithTag("MainCamera")->Get<EquationController>()->judged.push_back(
      [&seen](const Judgement& j) { seen.push_back({{j.first, j.second}, Globals::opDiv}); });
  Autoplay bot(*t.engine, {1.0f, 3, "mul", 1, "Test"}, 12);
  int divisionFrames = 0, signWrong = 0;
  const EquationController* board = t.scene().FindWithTag("MainCamera")->Get<EquationController>();
  for (int f = 0; f < 60 * 400 && t.scene().Name() == "SampleScene"; ++f) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
    if (t.scene().Name() != "SampleScene") break;
    divisionFrames += Globals::opDiv;
    signWrong += board->operation.Get()->text != (Globals::opDiv ? "\u00f7" : "\u00d7");
  }
  EXPECT_GT(divisionFrames, 0);
  EXPECT_EQ(signWrong, 0) << "the board shows the sign of the sum being built";
  const auto rows = AnswerRecords(*t.store, t.log).Answers();
  ASSERT_EQ(rows.size(), 4 + seen.size());
  ASSERT_GE(seen.size(), 8u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("sum " + std::to_string(i));
    const AnswerRecord& r = rows[4 + i];
    const bool mixed = (i + 1) % PracticeRound::kMixEvery == 0;
    EXPECT_EQ(r.op, mixed ? Operation::Div : Operation::Mul);
    if (mixed) {
      EXPECT_TRUE((r.first == 8 || r.first == 14) && r.second == 2) << r.first << " / " << r.second;
      EXPECT_EQ(r.right, r.answer == r.first / r.second);
    }
    EXPECT_FALSE(seen[i].second) << "the round's own operation is back once a sum is judged";
  }
  EXPECT_TRUE(Globals::opMult);
  EXPECT_FALSE(Globals::opDiv);
}

}  // namespace
}  // namespace ss
