// The grown-ups' round settings in the real round scene: the relaxed round and the bucket speed.
#include <gtest/gtest.h>

#include "equations/EquationController.h"
#include "platform/media/TextLabel.h"
#include "round/GameController.h"
#include "round/RelaxedRound.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "support/TestEngine.h"
#include "settings/GrownUpSettings.h"

namespace ss {
namespace {

// The settings go into the store before the round starts, as the grown-ups' corner leaves them.
struct Round {
  explicit Round(std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& [key, value] : values) GrownUpSettings::Set(*t.store, key, value);
    Globals::Reset();
    ChooseGradeAndOperation(2, "add");
    t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
    t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
    t.engine->Start("SampleScene");
    t.Step();
    t.scene().FindWithTag("Player")->localPosition.x = 50;  // out of the buckets' way
  }
  GameObject& Camera() { return *t.scene().FindWithTag("MainCamera"); }
  GameController& Controller() { return *Camera().Get<GameController>(); }
  void Answer(bool right) {
    auto* board = Camera().Get<EquationController>();
    board->SetNumbers(2);
    board->SetNumbers(3);
    board->SetNumbers(right ? 5 : 6);
    t.Step();
  }
  test::TestEngine t;
};

TEST(RelaxedRound, EndsAfterExactlyItsNumberOfSumsAndNotOnTheClock) {
  for (const int n : {10, 13}) {
    SCOPED_TRACE(n);
    Round r({{setting::kRelaxedRound, 1}, {setting::kRelaxedEquations, n}});
    for (int i = 0; i < n - 1; ++i) {
      r.Answer(i % 2 == 0);
      r.t.StepFor(4);
    }
    r.t.StepFor(120);  // well past the grade's 90 s
    EXPECT_FALSE(r.Controller().hasEnded);
    EXPECT_EQ(r.Controller().timeDisplay->text, "1 to go");
    r.Answer(false);
    EXPECT_TRUE(r.Controller().hasEnded);
    EXPECT_TRUE(r.t.log.Contains("did the if statement"));
    r.t.StepFor(2.2f);  // after the last sum's correction
    EXPECT_EQ(r.t.scene().Name(), "EndScoreScreen");
  }
}

TEST(RelaxedRound, IsOffByDefaultAndTheRoundRunsOnItsClock) {
  Round r({});
  EXPECT_EQ(r.Camera().Get<RelaxedRound>()->equations, 0);
  r.t.StepFor(88);
  EXPECT_FALSE(r.Controller().hasEnded);
  EXPECT_EQ(r.Controller().timeDisplay->text.find("to go"), std::string::npos);
  r.t.StepFor(4);
  EXPECT_TRUE(r.t.log.Contains("did the if statement"));
  EXPECT_EQ(r.t.scene().Name(), "EndScoreScreen");
}

TEST(BucketPace, BucketsComeDownTheScreenAtTheChosenPartOfTheirSpeed) {
  // Screen speed of the first group, in world units per second, relative to the camera.
  const auto approach = [](int percent) {
    Round r({{setting::kBubbleSpeed, percent}});
    r.t.StepFor(2.1f);
    GameObject* group = r.t.scene().FindWithTag("BubblePar");
    EXPECT_TRUE(group);
    if (!group) return 0.0f;
    const float before = group->Position().y - r.Camera().Position().y;
    r.t.StepFor(1);
    return before - (group->Position().y - r.Camera().Position().y);
  };
  const float full = approach(100);
  EXPECT_NEAR(full, 2.65f, 0.05f);
  EXPECT_NEAR(approach(50), full * 0.5f, 0.03f);
  EXPECT_NEAR(approach(75), full * 0.75f, 0.03f);
}

}  // namespace
}  // namespace ss
