// The answer groups: the right answer and two near misses, and what a group does with no
// operation chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BubbleGroupFixture.h"

namespace ss::test {
namespace {

using Set = std::set<int>;

struct AnswerCase {
  const char* name;
  int grade;
  Op op;
  int first, second, answer;
  Set misses;  ///< every wrong answer the group may offer; each must turn up
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnswerChoices : public BubbleGroupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerChoices, OfferTheRightAnswerOnceBesideItsNearMisses) {
  const AnswerCase& c = GetParam();
  UsePreset(c.grade, c.op);
  ChoseBoth(c.first, c.second, c.answer);
  Set seen;
  for (int i = 0; i < 300; ++i) {
    const BubbleGroup g = Spawn();
    std::vector<int> shown = g.Shown();
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(std::count(shown.begin(), shown.end(), c.answer), 1);
    shown.erase(std::find(shown.begin(), shown.end(), c.answer));
    EXPECT_NE(shown[0], shown[1]);
    for (int w : shown) {
      EXPECT_TRUE(c.misses.contains(w)) << w;
      seen.insert(w);
    }
  }
  // The labels parse strictly, so a seen -1 was written exactly as "-1".
  EXPECT_EQ(seen, c.misses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerChoices,
    ::testing::Values(AnswerCase{"AdditionOfZero", 1, Op::Add, 0, 0, 0, {1, 2}},
                      AnswerCase{"AdditionNeverThreeAbove", 2, Op::Add, 4, 5, 9, {6, 7, 8, 10, 11}},
                      AnswerCase{"SubtractionOfZero", 1, Op::Sub, 3, 3, 0, {1, 2, 3}},
                      AnswerCase{"MultiplicationZeroTimesFive", 4, Op::Mult, 0, 5, 0, {5, 10}},
                      AnswerCase{"MultiplicationOneTimesOne", 4, Op::Mult, 1, 1, 1, {2, 3}},
                      AnswerCase{"MultiplicationAlongTheSecondFactorsTable", 3, Op::Mult, 4, 10, 40, {20, 30, 50, 60}},
                      AnswerCase{"Grade3DivisionZeroByTwoMayGoNegative", 3, Op::Div, 0, 2, 0, {-2, -1, 1, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

// Multiplication and division groups of the operand stage hide bubbles; answers show them again.
TEST_F(BubbleGroupTest, AnswersReshowTheBubblesTheOperandStageHid) {
  const struct {
    Op op;
    int first, second, answer;
  } cases[] = {{Op::Mult, 7, 2, 14}, {Op::Div, 14, 2, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(OpName(c.op));
    UsePreset(3, c.op);
    ChoseFirst(c.first);
    const BubbleGroup g = Spawn();
    ASSERT_LT(g.Shown().size(), 3u);
    ChoseBoth(c.first, c.second, c.answer);
    g.chooser->ChooseAnswers();
    std::vector<int> shown = g.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), c.answer), 1);
  }
}

// With no operation the operand stages leave the template alone and draw nothing; the answer
// stage still writes its (never drawn) candidates, all 0.
TEST_F(BubbleGroupTest, NoOperationChosen) {
  UsePreset(3, Op::Add);
  Globals::opAdd = false;
  for (const std::optional<int> first : {std::optional<int>{}, std::optional<int>{5}}) {
    SCOPED_TRACE(first ? "second operand" : "first operand");
    if (first) ChoseFirst(*first); else EquationController::ClearEquation();
    Random before = t.engine->GameRandom();
    const BubbleGroup g = Spawn();
    for (int b = 0; b < 3; ++b) {
      EXPECT_TRUE(g.Visible(b));
      EXPECT_EQ(g.Text(b), kTemplateText);
      EXPECT_EQ(g.State(b), kTemplateState);
    }
    EXPECT_EQ(t.engine->GameRandom().NextU32(), before.NextU32()) << "a draw was taken";
  }
  ChoseBoth(5, 3, 8);
  const BubbleGroup g = Spawn();
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(g.Text(b), "0");
    EXPECT_EQ(g.State(b), kTemplateState);
  }
}

}  // namespace
}  // namespace ss::test
