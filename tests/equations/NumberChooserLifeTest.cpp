// A group's life beyond its labels: sinking, reproducible draws, and presets that admit too few
// numbers.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BubbleGroupFixture.h"

namespace ss::test {
namespace {

TEST_F(BubbleGroupTest, SinksAlongItsOwnDownAxisAtAFifthOfAUnitPerSecond) {
  const struct {
    float rotation;
    Vec2 moved;
  } cases[] = {{0, {0, -0.2f}}, {90, {0.2f, 0}}, {180, {0, 0.2f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    const BubbleGroup g = Spawn({1, 2, 0}, c.rotation);
    t.StepFor(1.0f);
    const Vec3 p = g.root->Position();
    EXPECT_NEAR(p.x - 1, c.moved.x, 1e-4);
    EXPECT_NEAR(p.y - 2, c.moved.y, 1e-4);
  }
}

/// Labels of a fixed sequence of groups: every operation, every stage.
std::vector<std::string> PlaySequence(TestEngine& t) {
  std::vector<std::string> texts;
  for (Op op : {Op::Add, Op::Sub, Op::Mult, Op::Div}) {
    UsePreset(4, op);
    for (int i = 0; i < 5; ++i) {
      EquationController::ClearEquation();
      const BubbleGroup g1 = SpawnGroup(t);
      const int p = g1.Number(0);
      ChoseFirst(p);
      const BubbleGroup g2 = SpawnGroup(t);
      const int q = g2.Number(op == Op::Sub || op == Op::Add ? 1 : 0);
      ChoseBoth(p, q, Apply(op, p, q));
      const BubbleGroup g3 = SpawnGroup(t);
      for (const BubbleGroup* g : {&g1, &g2, &g3})
        for (int b = 0; b < 3; ++b) texts.push_back(g->Text(b));
    }
  }
  return texts;
}

TEST_F(BubbleGroupTest, TheSameSeedGivesTheSameLabels) {
  TestEngine same(1), other(2);
  same.Run([](Scene&) {});
  other.Run([](Scene&) {});
  const std::vector<std::string> mine = PlaySequence(t);
  EXPECT_EQ(PlaySequence(same), mine);
  EXPECT_NE(PlaySequence(other), mine);
}

// The draws themselves are part of a seed's round, so their order and number are pinned: here
// replayed on a copy of the game generator for a grade 4 division (two picks per dividend) and its
// answers (the misses, then the shuffle's three draws).
TEST_F(BubbleGroupTest, DrawsComeFromTheGameGeneratorInTheirOrder) {
  UsePreset(4, Op::Div);
  Random r = t.engine->GameRandom();
  const auto product = [&] {
    const int a = r.Range(1, 13);
    const int b = r.Range(1, 13);
    return a * b;
  };
  int d1 = product();
  while (d1 == 1) d1 = product();
  int d2 = product();
  while (d2 == 1 || d2 == d1) d2 = product();
  int d3 = product();
  while (d3 == d1 || d3 == 1 || d3 == d2) d3 = product();
  const BubbleGroup g1 = Spawn();
  EXPECT_EQ(g1.Text(0), std::to_string(d1));
  EXPECT_EQ(g1.Text(1), std::to_string(d2));
  EXPECT_EQ(g1.Text(2), std::to_string(d3));
  EXPECT_EQ(t.engine->GameRandom().NextU32(), r.NextU32()) << "the group took more or fewer draws";

  ChoseBoth(36, 4, 9);
  int w1 = 9 + r.Range(-2, 3);
  while (w1 == 9) w1 = 9 + r.Range(-2, 3);
  int w2 = 9 + r.Range(-2, 3);
  while (w2 == w1 || w2 == 9) w2 = 9 + r.Range(-2, 3);
  std::array<int, 3> order{9, w1, w2};
  for (int i = 0; i < 3; ++i) {
    const int j = r.Range(i, 3);
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  }
  const BubbleGroup g3 = Spawn();
  for (int b = 0; b < 3; ++b) EXPECT_EQ(g3.Text(b), std::to_string(order[static_cast<std::size_t>(b)])) << b;
  EXPECT_EQ(t.engine->GameRandom().NextU32(), r.NextU32()) << "the group took more or fewer draws";
}

// A preset with too few admissible numbers cannot fill every bubble. The group then hides the
// bubbles it cannot fill, with one error line each, instead of drawing for ever.
struct ShortPreset {
  const char* name;
  std::function<void()> arrange;
  std::array<bool, 3> visible;
  int errors;  ///< bubbles given up; the others hidden are the ones the stage never uses
};
void PrintTo(const ShortPreset& c, std::ostream* os) { *os << c.name; }

class ShortPresets : public BubbleGroupTest, public ::testing::WithParamInterface<ShortPreset> {};

TEST_P(ShortPresets, HideWhatCannotBeFilled) {
  const ShortPreset& c = GetParam();
  c.arrange();
  const BubbleGroup g = Spawn();
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(g.Visible(b), c.visible[static_cast<std::size_t>(b)]) << "bubble " << b;
    if (g.Visible(b))
      g.Number(b);
    else
      EXPECT_EQ(g.Text(b), "") << "bubble " << b;
  }
  EXPECT_EQ(ErrorsMentioning(t.log, "no admissible number"), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortPresets,
    ::testing::Values(
        ShortPreset{"AdditionFromTwoNumbers",
                    [] {
                      UsePreset(1, Op::Add);
                      Globals::maxAdd = 2;
                    },
                    {true, true, false}, 1},
        ShortPreset{"SubtractionFromOneNumber",
                    [] {
                      UsePreset(1, Op::Sub);
                      Globals::maxSub = 3;
                    },
                    {true, false, false}, 2},
        ShortPreset{"OneMultiplier",
                    [] {
                      UsePreset(3, Op::Mult);
                      Globals::multipliers = {2};
                      ChoseFirst(4);
                    },
                    {false, false, true}, 1},
        ShortPreset{"NoDivisors",
                    [] {
                      UsePreset(4, Op::Div);
                      Globals::divisors.clear();
                    },
                    {false, false, false}, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// A first number that nothing can follow (a preset without factors, or a number no first-number
// group offers) would leave a group with every bubble hidden: untouchable, never crossing the
// threshold line, the sum pending for ever. The sum is dropped instead, with one line, and the
// group offers a new first number.
TEST_F(BubbleGroupTest, AGroupWithNothingToOfferStartsANewSum) {
  const struct {
    const char* name;
    int grade;
    Op op;
    int first;
    bool noFactors;
  } cases[] = {
      {"grade 1 addition after 11", 1, Op::Add, 11, false},
      {"grade 4 division after 0", 4, Op::Div, 0, false},
      {"grade 4 division after -1", 4, Op::Div, -1, false},
      {"multiplication without multipliers", 3, Op::Mult, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.log.Clear();
    UsePreset(c.grade, c.op);
    if (c.noFactors) Globals::multipliers.clear();
    ChoseFirst(c.first);
    const BubbleGroup g = Spawn();
    EXPECT_FALSE(EquationController::Pending()) << "the sum that could not go on is gone";
    EXPECT_EQ(ErrorsMentioning(t.log, "NumberChooser"), 1) << "one line, and only one";
    ASSERT_FALSE(g.Shown().empty()) << "the group can be touched";
    EXPECT_EQ(g.Shown().front(), g.Number(0)) << "a first-number group shows its left bubble";
  }
}

// No near miss of a negative sum is admissible (they must not be negative): only the right
// answer stays.
TEST_F(BubbleGroupTest, AnAnswerWithoutAdmissibleMissesStandsAlone) {
  UsePreset(1, Op::Add);
  ChoseBoth(1, 2, -10);
  const BubbleGroup g = Spawn();
  EXPECT_EQ(g.Shown(), (std::vector<int>{-10}));
  EXPECT_EQ(ErrorsMentioning(t.log, "no admissible number"), 2);
}

}  // namespace
}  // namespace ss::test
