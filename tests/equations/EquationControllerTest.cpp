// The board's arithmetic and scoring on the real round scene: one table of sums per operation,
// each answered right or wrong, with the points the round's score gains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equations/EquationController.h"
#include "presentation/TrailFeedback.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

struct Sum {
  int a, b, given;
  bool right;
  int points;
};

struct OperationTable {
  const char* op;
  std::vector<Sum> sums;
};

const OperationTable kTables[] = {
    {"add", {{3, 4, 7, true, 7}, {3, 4, 8, false, 0}, {0, 0, 0, true, 0}, {9, 8, 17, true, 17}, {9, 8, 1, false, 0}}},
    // 8 - 3 earns 13: the difference plus the first number.
    {"sub", {{8, 3, 5, true, 13}, {8, 3, 6, false, 0}, {8, 3, -5, false, 0}, {5, 5, 0, true, 5}, {9, 0, 9, true, 18}}},
    {"mul", {{6, 7, 42, true, 42}, {6, 7, 43, false, 0}, {6, 7, 41, false, 0}, {0, 7, 0, true, 0}, {1, 12, 12, true, 12}}},
    // 12 / 3 earns 15 and 0 / 2 earns 2: the dividend plus the divisor.
    {"div", {{12, 3, 4, true, 15}, {12, 3, 0, false, 0}, {12, 3, 36, false, 0}, {0, 2, 0, true, 2}, {7, 7, 1, true, 14}}},
};

TEST(EquationController, JudgesAndScoresEveryOperation) {
  for (const OperationTable& table : kTables) {
    test::RoundFixture round;
    ASSERT_TRUE(ChooseGradeAndOperation(4, table.op));
    round.t.Step(2);
    auto& board = *round.Camera().Get<EquationController>();
    auto& feedback = *round.Camera().Get<TrailFeedback>();
    for (const Sum& s : table.sums) {
      SCOPED_TRACE(std::string(table.op) + " " + std::to_string(s.a) + ", " + std::to_string(s.b) + " answered " +
                   std::to_string(s.given));
      const int before = GameController::score;
      board.SetNumbers(s.a);
      board.SetNumbers(s.b);
      EXPECT_TRUE(EquationController::answerTime);
      board.SetNumbers(s.given);
      EXPECT_EQ(feedback.correct, s.right);
      EXPECT_EQ(feedback.wrong, !s.right);
      EXPECT_EQ(GameController::score - before, s.points);
      EXPECT_FALSE(EquationController::firstNumber || EquationController::secondNumber || EquationController::answer)
          << "the board is cleared after every judgement";
      round.t.Step();  // the feedback settles before the next sum
    }
  }
}

}  // namespace
}  // namespace ss
