// The operands offered on the bubbles: what each grade and operation guarantees, the stage edge
// cases, the divisor list and the size classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BubbleGroupFixture.h"

namespace ss::test {
namespace {

using Set = std::set<int>;

Set RangeSet(int from, int to) {  // [from, to)
  Set s;
  for (int i = from; i < to; ++i) s.insert(i);
  return s;
}

/// Every first operand a round may offer, from the grade's play table.
Set FirstOperands(int grade, Op op) {
  // Each range is tested for equality at the end of the main test, so it must be exact: one value
  // too many here fails just as one too few does.
  switch (op) {
    case Op::Add: return RangeSet(0, Globals::maxAdd);
    // Subtraction starts at 2 because the next group needs three different numbers from 0 up to
    // the first operand; 2 leaves exactly 0, 1 and 2.
    case Op::Sub: return RangeSet(2, Globals::maxSub);
    case Op::Mult: return RangeSet(0, Globals::maxMult);
    case Op::Div: {
      Set s;
      // Grade 3 divides only by 2, so its dividends are the even numbers from 0 to 40, with 0
      // included.
      if (grade == 3) {
        for (int e = 0; e <= 40; e += 2) s.insert(e);
      } else {
        for (int a = 1; a <= 12; ++a)
          for (int b = 1; b <= 12; ++b) s.insert(a * b);
        // 1 has a single divisor and could not fill the two bubbles of the divisor stage. Products
        // that occur more than once, such as 2 x 6 and 3 x 4, collapse in the set.
        s.erase(1);
      }
      return s;
    }
  }
  return {};
}

/// The size bands of the grade presets, written out band by band.
BucketState ExpectedSize(int grade, Op op, int n) {
  // Upper ends are inclusive, and each band starts where the one before stops. The last field is
  // the class of a number outside all three bands.
  struct Bands {
    int lo, smallTo, mediumTo, largeTo;
    BucketState other;
  };
  Bands b{};
  if (op == Op::Add || op == Op::Sub) {
    b = grade == 1   ? Bands{0, 3, 6, 9, BucketState::Medium}
        : grade == 2 ? Bands{0, 3, 6, 10, BucketState::Medium}
                     : Bands{0, 6, 12, 19, BucketState::Medium};
  } else if (op == Op::Mult) {
    b = grade == 3 ? Bands{0, 3, 6, 10, BucketState::Small} : Bands{0, 4, 8, 12, BucketState::Small};
  } else {
    b = grade == 3 ? Bands{1, 3, 6, 10, BucketState::Small} : Bands{1, 4, 8, 12, BucketState::Small};
  }
  // This must come before the band checks, or a number below the first band would pass as Small by
  // accident. In grade 4 division 4 is Small, 8 Medium and 12 Large, while 13 and 144 fall outside
  // and are Small again.
  if (n < b.lo || n > b.largeTo) return b.other;
  if (n <= b.smallTo) return BucketState::Small;
  if (n <= b.mediumTo) return BucketState::Medium;
  return BucketState::Large;
}

// Works on its own copy: sorting brings equal numbers together for the neighbour check, while the
// caller's list keeps its order for later indexing.
bool Distinct(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

struct GradeOp {
  int grade;
  Op op;
};
// GoogleTest finds this by its name and argument types and uses it to print the parameter of a
// failing case in readable form.
void PrintTo(const GradeOp& c, std::ostream* os) { *os << "grade " << c.grade << " " << OpName(c.op); }

class GeneratorGuarantees : public BubbleGroupTest, public ::testing::WithParamInterface<GradeOp> {
 protected:
  /// Visible bubbles show their band; hidden ones keep the template's class.
  void ExpectSizes(const BubbleGroup& g) {
    const auto [grade, op] = GetParam();
    for (int b = 0; b < 3; ++b) {
      if (g.Visible(b))
        EXPECT_EQ(g.State(b), ExpectedSize(grade, op, g.Number(b))) << "bubble " << b << " shows " << g.Text(b);
      else
        EXPECT_EQ(g.State(b), kTemplateState) << "hidden bubble " << b;
    }
  }
  // Being invisible is not enough: a number left over in a hidden bubble's text fails too.
  void ExpectHiddenAndBlank(const BubbleGroup& g, int b) {
    EXPECT_FALSE(g.Visible(b)) << "bubble " << b;
    EXPECT_EQ(g.Text(b), "") << "bubble " << b;
  }
};

// Plays many equations through all three stages, each time choosing one of the offered bubbles,
// and checks every group against what the grade and operation promise.
TEST_P(GeneratorGuarantees, HoldOverManyEquations) {
  const auto [grade, op] = GetParam();
  UsePreset(grade, op);
  constexpr int kRounds = 1000;
  Set firstSeen, secondSeen;
  // Counts how often the right answer lands on each bubble, to show at the end that its place
  // gives nothing away.
  std::array<int, 3> rightAt{};

  for (int i = 0; i < kRounds; ++i) {
    SCOPED_TRACE("equation " + std::to_string(i));
    // First operand.
    EquationController::ClearEquation();
    // What a group offers depends on the state of the sum, so the order matters: cleared gives
    // first operands, one number chosen gives second operands, both chosen gives answers.
    const BubbleGroup g1 = Spawn();
    const std::vector<int> firsts = g1.Shown();
    ASSERT_EQ(firsts.size(), 3u);
    EXPECT_TRUE(Distinct(firsts));
    for (int n : firsts) {
      EXPECT_TRUE(FirstOperands(grade, op).contains(n)) << n;
      firstSeen.insert(n);
    }
    ExpectSizes(g1);
    // Takes the left, middle and right bubble in turn, so numbers from every place are carried
    // into the later stages.
    const int p = firsts[static_cast<std::size_t>(i % 3)];

    // Second operand.
    ChoseFirst(p);
    const BubbleGroup g2 = Spawn();
    const std::vector<int> seconds = g2.Shown();
    EXPECT_TRUE(Distinct(seconds));
    switch (op) {
      case Op::Add:
        ASSERT_EQ(seconds.size(), 3u);
        for (int n : seconds) {
          EXPECT_TRUE(n >= 0 && n < Globals::maxAdd) << n;
          EXPECT_LE(p + n, Globals::limit) << p << " + " << n;
        }
        break;
      case Op::Sub:
        ASSERT_EQ(seconds.size(), 3u);
        for (int n : seconds) {
          EXPECT_TRUE(n >= 0 && n < Globals::maxSub) << n;
          EXPECT_LE(n, p) << p << " - " << n << " is negative";
        }
        break;
      case Op::Mult:
        ASSERT_EQ(seconds.size(), 2u);
        ExpectHiddenAndBlank(g2, 1);
        for (int n : seconds) {
          EXPECT_NE(std::find(Globals::multipliers.begin(), Globals::multipliers.end(), n), Globals::multipliers.end());
          secondSeen.insert(n);
        }
        break;
      case Op::Div:
        if (grade == 3) {
          ASSERT_EQ(seconds, (std::vector<int>{2}));
          ASSERT_TRUE(g2.Visible(1));
          EXPECT_EQ(g2.Text(1), "2");
          ExpectHiddenAndBlank(g2, 0);
          ExpectHiddenAndBlank(g2, 2);
        } else {
          ASSERT_EQ(seconds.size(), 2u);
          ExpectHiddenAndBlank(g2, 1);
          for (int n : seconds) {
            // Stops the test on a bad divisor, since a 0 would make the remainder below divide by
            // zero.
            ASSERT_TRUE(n >= 1 && n <= 12) << n;
            EXPECT_EQ(p % n, 0) << p << " / " << n << " leaves a remainder";
          }
          // Only the left divisor must keep the quotient within 12. For 144 that leaves 12 alone,
          // as 144 / 9 is already 16; the right bubble may show 9.
          EXPECT_LE(p / g2.Number(0), 12) << "left divisor of " << p;
        }
        break;
    }
    ExpectSizes(g2);
    ASSERT_FALSE(seconds.empty());
    // The group holds one, two or three numbers depending on the operation, so the turn is taken
    // over its actual size, which the check above keeps from being zero.
    const int second = seconds[static_cast<std::size_t>(i) % seconds.size()];

    // Answers.
    const int right = Apply(op, p, second);
    ChoseBoth(p, second, right);
    const BubbleGroup g3 = Spawn();
    const std::vector<int> answers = g3.Shown();
    // With all three bubbles shown, a position in this list is also the bubble's index, which the
    // loop below relies on.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(Distinct(answers));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), right), 1);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(g3.State(b), kTemplateState) << "answers set no size class";
      const int w = answers[static_cast<std::size_t>(b)];
      if (w == right) {
        ++rightAt[static_cast<std::size_t>(b)];
        continue;
      }
      const int miss = w - right;
      switch (op) {
        case Op::Add: EXPECT_TRUE(w >= 0 && miss >= -3 && miss <= 2) << right << " vs " << w; break;
        case Op::Sub: EXPECT_TRUE(w >= 0 && miss >= -3 && miss <= 3) << right << " vs " << w; break;
        // Wrong products are one or two steps of the second operand away: for 7 x 10 they are 50,
        // 60, 80 or 90. Near zero the lower bound removes some of them, so 0 x 10 leaves just 10
        // and 20.
        case Op::Mult:
          EXPECT_TRUE(w >= 1 && miss % second == 0 && std::abs(miss / second) <= 2)
              << p << " x " << second << " vs " << w;
          break;
        case Op::Div: EXPECT_TRUE(miss >= -2 && miss <= 2) << right << " vs " << w; break;
      }
    }
  }

  // The loop has shown that nothing outside the set appears; equality adds that each member came
  // up at least once.
  EXPECT_EQ(firstSeen, FirstOperands(grade, op));
  if (op == Op::Mult) {
    EXPECT_EQ(secondSeen, Set(Globals::multipliers.begin(), Globals::multipliers.end()));
  }
  for (int b = 0; b < 3; ++b) {
    // An even spread would put about 333 of the 1000 right answers on each bubble, so more than
    // 250 leaves room for chance but catches a favoured place.
    EXPECT_GT(rightAt[static_cast<std::size_t>(b)], kRounds / 4) << "right answer on bubble " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGradeAndOperation, GeneratorGuarantees,
                         ::testing::Values(GradeOp{1, Op::Add}, GradeOp{1, Op::Sub}, GradeOp{2, Op::Add},
                                           GradeOp{2, Op::Sub}, GradeOp{3, Op::Add}, GradeOp{3, Op::Sub},
                                           GradeOp{3, Op::Mult}, GradeOp{3, Op::Div}, GradeOp{4, Op::Add},
                                           GradeOp{4, Op::Sub}, GradeOp{4, Op::Mult}, GradeOp{4, Op::Div}),
                         [](const auto& param) {
                           // GoogleTest wants unique test names made of letters, digits and
                           // underscores; grade and operation together identify each case.
                           return "Grade" + std::to_string(param.param.grade) + OpName(param.param.op);
                         });

// Second-operand groups whose choice is tight: which values each bubble may show (none: hidden)
// and that every one of them turns up.
struct TightStage {
  const char* name;
  int grade;
  Op op;
  int first;
  // One entry per bubble from left to right: no value means the bubble must be hidden, a set lists
  // exactly what it may show.
  std::array<std::optional<Set>, 3> allowed;
};
void PrintTo(const TightStage& c, std::ostream* os) { *os << c.name; }

class SecondStage : public BubbleGroupTest, public ::testing::WithParamInterface<TightStage> {};

TEST_P(SecondStage, OffersExactlyTheAdmissibleValues) {
  const TightStage& c = GetParam();
  UsePreset(c.grade, c.op);
  // Chosen once before the loop; every group spawned after it is a fresh draw for the same second
  // stage.
  ChoseFirst(c.first);
  std::array<Set, 3> seen;
  for (int i = 0; i < 300; ++i) {
    const BubbleGroup g = Spawn();
    EXPECT_TRUE(Distinct(g.Shown()));
    for (int b = 0; b < 3; ++b) {
      const auto& allowed = c.allowed[static_cast<std::size_t>(b)];
      // Stops at a wrong visibility, so the number is read only from a bubble that is really
      // shown.
      ASSERT_EQ(g.Visible(b), allowed.has_value()) << "bubble " << b;
      if (!allowed) {
        EXPECT_EQ(g.Text(b), "");
        continue;
      }
      const int n = g.Number(b);
      EXPECT_TRUE(allowed->contains(n)) << "bubble " << b << " shows " << n;
      seen[static_cast<std::size_t>(b)].insert(n);
    }
  }
  for (int b = 0; b < 3; ++b) {
    if (const auto& allowed = c.allowed[static_cast<std::size_t>(b)]) {
      // Membership was checked on each draw; this finds an admissible value that never turned up.
      // The largest set has seven values, against 300 draws.
      EXPECT_EQ(seen[static_cast<std::size_t>(b)], *allowed) << "bubble " << b;
    }
  }
}

// Three bubbles share three values, so each group must be some ordering of 0, 1 and 2, and over
// many draws each bubble has to show all of them.
const Set k012{0, 1, 2};
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStage,
    ::testing::Values(TightStage{"Grade1AdditionAfter8", 1, Op::Add, 8, {k012, k012, k012}},
                      TightStage{"Grade1SubtractionAfter2", 1, Op::Sub, 2, {k012, k012, k012}},
                      TightStage{"Grade4SubtractionAfter2", 4, Op::Sub, 2, {k012, k012, k012}},
                      TightStage{"Grade3Multiplication", 3, Op::Mult, 7, {Set{2, 10}, std::nullopt, Set{2, 10}}},
                      TightStage{"Grade3DivisionOnlyTheMiddle2", 3, Op::Div, 14, {std::nullopt, Set{2}, std::nullopt}},
                      TightStage{"Grade4DivisionAfter144", 4, Op::Div, 144,
                                 {Set{12}, std::nullopt, Set{1, 2, 3, 4, 6, 8, 9}}},
                      TightStage{"Grade4DivisionAfter7", 4, Op::Div, 7, {Set{1, 7}, std::nullopt, Set{1, 7}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Divisors come as pairs, the smaller first and rising: 12 gives 1 and 12, 2 and 6, 3 and 4. A
// square's root pairs with itself and is listed once, so 36 ends in a single 6. Zero and negative
// numbers give an empty list.
TEST(Factor, GivesDivisorPairsInOrder) {
  const struct {
    int number;
    std::vector<int> divisors;
  } cases[] = {
      {12, {1, 12, 2, 6, 3, 4}},
      {36, {1, 36, 2, 18, 3, 12, 4, 9, 6}},
      {144, {1, 144, 2, 72, 3, 48, 4, 36, 6, 24, 8, 18, 9, 16, 12}},
      {7, {1, 7}},
      {1, {1}},
      {0, {}},
      {-12, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberChooser::Factor(c.number), c.divisors) << c.number;
}

TEST(Factor, FindsEveryDivisorOnce) {
  for (int n = 1; n <= 2000; ++n) {
    std::vector<int> expected;
    for (int d = 1; d <= n; ++d)
      if (n % d == 0) expected.push_back(d);
    std::vector<int> got = NumberChooser::Factor(n);
    // Factor lists pairs, while the plain count above rises, so the result is sorted before
    // comparing. A repeated divisor would still show as a difference.
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got, expected) << n;
  }
  // The square root is taken in single precision: still exact at the top of the integer range.
  EXPECT_EQ(NumberChooser::Factor(2147483647), (std::vector<int>{1, 2147483647}));
  // 46340 is the largest integer whose square, 2147395600, fits in a 32-bit int. Its root must
  // appear once, neither dropped nor doubled by rounding.
  const std::vector<int> square = NumberChooser::Factor(46340 * 46340);
  EXPECT_EQ(std::count(square.begin(), square.end(), 46340), 1);
}

}  // namespace
}  // namespace ss::test
