// How long an answer took to think of, apart from the steering: the round's answer groups, the
// real brush and the board, with a sum already on the board (3 + 4) so that the first group of
// the round offers its answers.
#include <gtest/gtest.h>

#include <cmath>

#include "equations/EquationController.h"
#include "learning/AnswerRecords.h"
#include "platform/media/Camera.h"
#include "presentation/MouseMove.h"
#include "round/AnswerReach.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

struct AnswerTiming : ::testing::Test {
  void SetUp() override {
    round.HoldFire();
    round.WithoutEnemies();
    round.t.Step();
    EquationController& board = *round.Camera().Get<EquationController>();
    board.judged.push_back([this](const Judgement& j) { judged.push_back({j, round.Now()}); });
    board.letPass.push_back([this](const Judgement& j) { passed.push_back(j); });
    board.SetNumbers(3);
    board.SetNumbers(4);
  }
  /// Steps until the first group of the round is there; it is in reach the frame after.
  GameObject& FirstGroup() {
    round.t.StepFor(2.0f);
    while (round.Named("BubbleGroup").empty()) round.t.Step();
    GameObject& group = *round.Named("BubbleGroup").front();
    round.t.Step();
    return group;
  }
  struct Judged {
    Judgement j;
    double at;
  };
  test::RoundFixture round;
  std::vector<Judged> judged;
  std::vector<Judgement> passed;
};

TEST_F(AnswerTiming, AStillChildUnderTheBucketTravelsNothingAndThinksTheWholeWait) {
  round.Player().localPosition = {0, -2.6f, 0};  // under the middle bucket
  GameObject& group = FirstGroup();
  const auto* reach = group.Get<AnswerReach>();
  ASSERT_TRUE(reach->answers);
  ASSERT_TRUE(reach->reached) << "the group pops up wholly in view";
  const double reachedAt = reach->reachedAt;
  const Ref<GameObject> handle = group.Handle();
  ASSERT_GT(round.SecondsUntilGone(handle, 6), 0) << "the bucket never fell onto the brush";
  ASSERT_EQ(judged.size(), 1u);
  const Judgement& j = judged[0].j;
  EXPECT_EQ(j.first, 3);
  EXPECT_EQ(j.travelSeconds, 0.0f);
  EXPECT_NEAR(j.thinkSeconds, judged[0].at - reachedAt, 0.02);
  EXPECT_GT(j.thinkSeconds, 1.0f) << "the bucket takes over a second to fall from the board to the brush";
  EXPECT_LT(j.thinkSeconds, j.seconds);
  EXPECT_TRUE(passed.empty());
}

// The brush starts low under the left bucket and, once the answers are in view, is steered by
// the finger to under the middle one, where it waits: its least travel is that straight line at
// its top speed, whatever the frames made of it, and the thinking time is the rest.
TEST_F(AnswerTiming, TheThinkingTimeIsTheWaitLessTheStraightLineAtTopSpeed) {
  const Vec3 from{-1.9f, -4.6f, 0}, to{0, -2.6f, 0};
  round.Player().localPosition = from;
  GameObject& group = FirstGroup();
  const double reachedAt = group.Get<AnswerReach>()->reachedAt;
  round.t.StepFor(0.3f);  // a moment to read the answers
  const Camera& cam = *Camera::Main(round.scene());
  round.t.engine->GetInput().PointerDown(cam.WorldToScreen(round.Camera().Position() + to));
  const Ref<GameObject> handle = group.Handle();
  ASSERT_GT(round.SecondsUntilGone(handle, 6), 0);
  ASSERT_EQ(judged.size(), 1u);
  const Judgement& j = judged[0].j;
  const float speed = round.Player().Get<MouseMove>()->moveSpeed;
  const float line = std::hypot(to.x - from.x, to.y - from.y);
  EXPECT_NEAR(j.travelSeconds, line / speed, 0.01f);
  EXPECT_NEAR(j.thinkSeconds + j.travelSeconds, judged[0].at - reachedAt, 0.02);
}

TEST_F(AnswerTiming, AnswersThatGoByUntouchedMakeOnePassedRecord) {
  round.Player().localPosition.x = 50;  // out of every bucket's way
  GameObject& group = FirstGroup();
  const Ref<GameObject> handle = group.Handle();
  ASSERT_GT(round.SecondsUntilGone(handle, 8), 0) << "the group never left";
  round.t.Step(2);
  EXPECT_TRUE(judged.empty());
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].first, 3);
  EXPECT_EQ(passed[0].second, 4);
  const auto rows = AnswerRecords(*round.t.store, round.t.log).Answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(OutcomeName(rows[0]), std::string("passed"));
  EXPECT_EQ(rows[0].first, 3);
  EXPECT_TRUE(EquationController::answerTime) << "the sum waits for the next answers";
  EXPECT_EQ(round.Named("BubbleGroup").size(), 1u) << "new answers come at once";
}

}  // namespace
}  // namespace ss
