// Whole rounds through the real round scene, played headless by the autoplay bot.
#include <gtest/gtest.h>

#include <iostream>

#include "autoplay/Autoplay.h"
#include "equations/EquationController.h"
#include "platform/core/Log.h"
#include "platform/media/TextLabel.h"
#include "round/GameController.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

struct PlayedRound {
  bool ended = false;
  int frames = 0;
  int scoreAtEnd = 0;  ///< the round score in the frame the round ended
  bool pendingAtEnd = false;  ///< a sum half made in that frame (the half second after may start one)
};

// Plays from the round's start until "EndScoreScreen" is requested (a stand-in scene here).
// With `idle`, nobody touches the screen: the brush stays where the round puts it.
PlayedRound PlayRound(test::RoundFixture& f, const test::RoundOptions& c, float accuracy, bool idle = false) {
  test::TestEngine& t = f.t;
  Autoplay bot(*t.engine, {accuracy, c.grade, c.op, 1, "Test"}, c.seed);
  PlayedRound r;
  // Shot enemies add time, so a round may run well past its length.
  const int maxFrames = static_cast<int>((Globals::gameDuration * 3 + 40) * 60);
  bool ended = false;
  while (r.frames < maxFrames && t.scene().Name() == "SampleScene") {
    if (!idle) bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
    ++r.frames;
    if (!ended && t.scene().Name() == "SampleScene" && f.Round().hasEnded) {
      ended = true;
      r.scoreAtEnd = std::max(0, GameController::score);
      r.pendingAtEnd = EquationController::Pending();
    }
  }
  r.ended = t.scene().Name() == "EndScoreScreen";
  return r;
}

TEST(RoundFlow, EveryGradeAndOperationPlaysToTheEnd) {
  const std::pair<int, const char*> cases[] = {{1, "add"}, {1, "sub"}, {2, "add"}, {2, "sub"}, {3, "add"}, {3, "sub"},
                                               {3, "mul"}, {3, "div"}, {4, "add"}, {4, "sub"}, {4, "mul"}, {4, "div"}};
  for (const auto& [grade, op] : cases) {
    SCOPED_TRACE(std::to_string(grade) + op);
    const test::RoundOptions c{.grade = grade, .op = op, .seed = 7};
    test::RoundFixture f(c);
    const PlayedRound r = PlayRound(f, c, 0.8f);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(f.t.log.Contains("did the if statement"));
    EXPECT_GT(Globals::endScore, 10) << "the bot answers most sums right";
    EXPECT_EQ(Globals::endScore, r.scoreAtEnd) << "later points no longer count";
    EXPECT_FALSE(r.pendingAtEnd);
  }
}

TEST(RoundFlow, ABrushLeftStillScoresFarLessThanOneThatIsPlayed) {
  // Some enemies cross low enough to reach a brush that stays where it starts, so standing still
  // costs points; a child who plays (the bot: right 8 times in 10, and it steps out of a low
  // enemy's way) does much better. With every lane above the resting brush, both scored alike.
  for (const auto& [grade, op] : {std::pair{1, "add"}, std::pair{2, "add"}, std::pair{2, "sub"}}) {
    SCOPED_TRACE(std::to_string(grade) + op);
    int idle = 0, played = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      const test::RoundOptions c{.grade = grade, .op = op, .seed = seed};
      test::RoundFixture still(c);
      ASSERT_TRUE(PlayRound(still, c, 0.8f, true).ended);
      idle += Globals::endScore;
      test::RoundFixture moving(c);
      ASSERT_TRUE(PlayRound(moving, c, 0.8f).ended);
      played += Globals::endScore;
    }
    std::cout << "grade " << grade << " " << op << ": idle brush " << idle / 6.0 << ", played " << played / 6.0
              << " (mean end score of 6 rounds)\n";
    EXPECT_LT(idle * 2, played) << "idle " << idle << ", played " << played;
  }
}

TEST(RoundFlow, TheSameSeedPlaysTheSameRound) {
  int scores[2];
  int frames[2];
  for (int i = 0; i < 2; ++i) {
    const test::RoundOptions c{.grade = 2, .op = "sub", .seed = 99};
    test::RoundFixture f(c);
    const PlayedRound r = PlayRound(f, c, 0.7f);
    ASSERT_TRUE(r.ended);
    scores[i] = Globals::endScore;
    frames[i] = r.frames;
  }
  EXPECT_EQ(scores[0], scores[1]);
  EXPECT_EQ(frames[0], frames[1]);
}

TEST(RoundFlow, TimeUpWithAPendingSumWaitsForTheAnswerAndCountsIt) {
  test::RoundFixture f({.grade = 1, .op = "add", .seed = 3, .duration = 3});
  test::TestEngine& t = f.t;
  f.Player().localPosition.x = 50;  // out of the bubbles' way
  f.WithoutEnemies();
  t.Step(2);
  auto* cam = t.scene().FindWithTag("MainCamera");
  auto* board = cam->Get<EquationController>();
  auto* round = cam->Get<GameController>();
  board->SetNumbers(4);
  t.StepFor(3.2f);
  EXPECT_TRUE(round->endingTimer);
  EXPECT_EQ(t.log.Count("did the else statement"), 1);
  EXPECT_FALSE(round->timeDisplay->Object().ActiveSelf());
  EXPECT_TRUE(round->finishMessage->Object().ActiveSelf());
  t.StepFor(2);
  EXPECT_EQ(t.scene().Name(), "SampleScene") << "the round waits for the pending answer";
  board->SetNumbers(5);
  board->SetNumbers(9);  // right: 9 points
  EXPECT_EQ(Globals::endScore, GameController::score);
  EXPECT_GE(Globals::endScore, 9);
  EXPECT_TRUE(t.log.Contains("did the if statement"));
  EXPECT_FALSE(EquationController::firstNumber.has_value());
  t.StepFor(0.55f);
  EXPECT_EQ(t.scene().Name(), "EndScoreScreen");
}

TEST(RoundFlow, ATimeBonusAfterTheLastCountdownStepStillEndsTheRound) {
  test::RoundFixture f({.grade = 1, .op = "add", .seed = 4, .duration = 2});
  test::TestEngine& t = f.t;
  f.WithoutEnemies();
  auto* round = &f.Round();
  t.Step();
  t.StepFor(2);  // the countdown's last step has set the time to 0 ...
  round->currentTime += 0.8f;  // ... and a shot enemy lifts it again before the next check
  t.StepFor(1.2f);
  EXPECT_TRUE(round->hasEnded);
  EXPECT_TRUE(t.log.Contains("did the if statement"));
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

TEST(RoundFlow, AFinalScoreIsNeverNegative) {
  test::RoundFixture f({.grade = 1, .op = "add", .seed = 5, .duration = 1});
  test::TestEngine& t = f.t;
  f.WithoutEnemies();
  t.StepFor(1.0f);
  t.Step();  // the countdown's last step has just run
  ASSERT_FALSE(f.Round().hasEnded);
  f.Round().ChangeScore(-3);  // an enemy reached the brush in the frame the time runs out
  t.Step();
  EXPECT_TRUE(f.Round().hasEnded);
  EXPECT_EQ(Globals::endScore, 0);
  EXPECT_EQ(GameController::score, 0) << "and the frame's clamp still applies";
}

}  // namespace
}  // namespace ss
