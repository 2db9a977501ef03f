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
#include "support/TestEngine.h"

namespace ss {
namespace {

struct RoundCase {
  int grade;
  const char* op;
};

struct PlayedRound {
  bool ended = false;
  int frames = 0;
  int scoreAtEnd = 0;  ///< the round score in the frame the round ended
  bool pendingAtEnd = false;  ///< a sum half made in that frame (the half second after may start one)
};

GameController& Round(test::TestEngine& t) { return *t.scene().FindWithTag("MainCamera")->Get<GameController>(); }

// Keeps enemies away, for tests about the clock alone.
void WithoutEnemies(test::TestEngine& t) {
  for (const auto& o : t.scene().Objects())
    if (o->name == "EnemySpawner") o->SetActive(false);
}

// Plays from the round's start until "EndScoreScreen" is requested (a stand-in scene here).
// With `idle`, nobody touches the screen: the brush stays where the round puts it.
PlayedRound PlayRound(test::TestEngine& t, const RoundCase& c, float accuracy, std::uint64_t seed, bool idle = false) {
  Globals::Reset();
  EXPECT_TRUE(ChooseGradeAndOperation(c.grade, c.op));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  Autoplay bot(*t.engine, {accuracy, c.grade, c.op, 1, "Test"}, seed);
  PlayedRound r;
  // Shot enemies add time, so a round may run well past its length.
  const int maxFrames = static_cast<int>((Globals::gameDuration * 3 + 40) * 60);
  bool ended = false;
  while (r.frames < maxFrames && t.scene().Name() == "SampleScene") {
    if (!idle) bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
    ++r.frames;
    if (!ended && t.scene().Name() == "SampleScene" && Round(t).hasEnded) {
      ended = true;
      r.scoreAtEnd = std::max(0, GameController::score);
      r.pendingAtEnd = EquationController::Pending();
    }
  }
  r.ended = t.scene().Name() == "EndScoreScreen";
  return r;
}

TEST(RoundFlow, EveryGradeAndOperationPlaysToTheEnd) {
  const RoundCase cases[] = {{1, "add"}, {1, "sub"}, {2, "add"}, {2, "sub"}, {3, "add"}, {3, "sub"},
                             {3, "mul"}, {3, "div"}, {4, "add"}, {4, "sub"}, {4, "mul"}, {4, "div"}};
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.grade) + c.op);
    test::TestEngine t(7);
    const PlayedRound r = PlayRound(t, c, 0.8f, 7);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(t.log.Contains("did the if statement"));
    EXPECT_GT(Globals::endScore, 10) << "the bot answers most sums right";
    EXPECT_EQ(Globals::endScore, r.scoreAtEnd) << "later points no longer count";
    EXPECT_FALSE(r.pendingAtEnd);
  }
}

TEST(RoundFlow, ABrushLeftStillScoresFarLessThanOneThatIsPlayed) {
  // Some enemies cross low enough to reach a brush that stays where it starts, so standing still
  // costs points; a child who plays (the bot: right 8 times in 10, and it steps out of a low
  // enemy's way) does much better. With every lane above the resting brush, both scored alike.
  for (const RoundCase c : {RoundCase{1, "add"}, RoundCase{2, "add"}, RoundCase{2, "sub"}}) {
    SCOPED_TRACE(std::to_string(c.grade) + c.op);
    int idle = 0, played = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      test::TestEngine t(seed);
      ASSERT_TRUE(PlayRound(t, c, 0.8f, seed, true).ended);
      idle += Globals::endScore;
      test::TestEngine u(seed);
      ASSERT_TRUE(PlayRound(u, c, 0.8f, seed).ended);
      played += Globals::endScore;
    }
    std::cout << "grade " << c.grade << " " << c.op << ": idle brush " << idle / 6.0 << ", played " << played / 6.0
              << " (mean end score of 6 rounds)\n";
    EXPECT_LT(idle * 2, played) << "idle " << idle << ", played " << played;
  }
}

TEST(RoundFlow, TheSameSeedPlaysTheSameRound) {
  int scores[2];
  int frames[2];
  for (int i = 0; i < 2; ++i) {
    test::TestEngine t(99);
    const PlayedRound r = PlayRound(t, {2, "sub"}, 0.7f, 99);
    ASSERT_TRUE(r.ended);
    scores[i] = Globals::endScore;
    frames[i] = r.frames;
  }
  EXPECT_EQ(scores[0], scores[1]);
  EXPECT_EQ(frames[0], frames[1]);
}

TEST(RoundFlow, TimeUpWithAPendingSumWaitsForTheAnswerAndCountsIt) {
  test::TestEngine t(3);
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(1, "add"));
  Globals::gameDuration = 3;
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  t.scene().FindWithTag("Player")->localPosition.x = 50;  // out of the bubbles' way
  WithoutEnemies(t);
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
  test::TestEngine t(4);
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(1, "add"));
  Globals::gameDuration = 2;
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  WithoutEnemies(t);
  auto* round = &Round(t);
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
  test::TestEngine t(5);
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(1, "add"));
  Globals::gameDuration = 1;
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  WithoutEnemies(t);
  t.StepFor(1.0f);
  t.Step();  // the countdown's last step has just run
  ASSERT_FALSE(Round(t).hasEnded);
  Round(t).ChangeScore(-3);  // an enemy reached the brush in the frame the time runs out
  t.Step();
  EXPECT_TRUE(Round(t).hasEnded);
  EXPECT_EQ(Globals::endScore, 0);
  EXPECT_EQ(GameController::score, 0) << "and the frame's clamp still applies";
}

}  // namespace
}  // namespace ss
