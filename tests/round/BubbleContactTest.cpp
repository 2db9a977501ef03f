// The character and the bubble groups in the real round scene: one touch is one number.
#include <gtest/gtest.h>

#include "equations/EquationController.h"
#include "equations/BubbleGroupFixture.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// Halfway between the left and the middle bucket the character meets both in the same physics
// step. The group takes the first touch only: one number on the board, one group to follow.
TEST(BubbleContact, ACharacterBetweenTwoBucketsTakesOneNumber) {
  test::RoundFixture round;
  round.HoldFire();
  round.t.Step();
  round.Player().localPosition.x = -1.08f;
  round.t.StepFor(2.05f);  // the first group comes 2 s into the round
  const auto groups = round.Named("BubbleGroup");
  ASSERT_EQ(groups.size(), 1u);
  const Ref<GameObject> group = groups.front()->Handle();
  ASSERT_GT(round.SecondsUntilGone(group, 6), 0) << "the group never reached the character";
  EXPECT_TRUE(EquationController::firstNumber.has_value());
  EXPECT_FALSE(EquationController::secondNumber.has_value()) << "one touch filled two slots";
  round.Player().localPosition.x = 50;  // out of the way of what comes next
  round.t.StepFor(2.5f);
  EXPECT_EQ(round.Named("BubbleGroup").size(), 1u);
}

// A first number that no second number can follow (11 in grade 1 addition, as a double touch on
// an answer group once left) must not hold the round for ever once time is up.
TEST(BubbleContact, ASumNothingCanFollowDoesNotHoldTheRound) {
  test::RoundFixture round;
  ASSERT_TRUE(ChooseGradeAndOperation(1, "add"));
  Globals::gameDuration = 3;
  round.HoldFire();
  round.t.Step();
  round.Player().localPosition.x = 50;
  round.Camera().Get<EquationController>()->SetNumbers(11);
  round.t.StepFor(4);
  EXPECT_EQ(test::ErrorsMentioning(round.t.log, "NumberChooser"), 1) << "one line, and only one";
  EXPECT_EQ(round.scene().Name(), "EndScoreScreen");
}

}  // namespace
}  // namespace ss
