// Buckets that wait, in the real round scene: each group stops on its line above the brush until
// one of its buckets is named (or stepped to and chosen with two switches), and takes exactly one.
#include <gtest/gtest.h>

#include <string>

#include "equations/EquationController.h"
#include "platform/core/Engine.h"
#include "platform/media/TextLabel.h"
#include "round/EnemySpawner.h"
#include "round/GameController.h"
#include "round/WaitingBuckets.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using K = InputEvent::Kind;

// A grade 2 addition round with waiting buckets switched on or off. The setting has to be in the
// store before the scene starts, and the brush is moved far aside, so a number can reach the board
// only through a choice and not by a touch on the way down.
struct Waiting {
  explicit Waiting(bool on) : t(9) {
    GrownUpSettings::Set(*t.store, setting::kWaitingBuckets, on ? 1 : 0);
    Globals::Reset();
    ChooseGradeAndOperation(2, "add");
    t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
    t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
    t.engine->Start("SampleScene");
    t.Step();
    for (const auto& o : t.scene().Objects())
      if (auto* s = o->Get<EnemySpawner>()) s->Object().SetActive(false);
    t.scene().FindWithTag("Player")->localPosition.x = 50;  // out of the buckets' way
  }
  GameObject& Camera() { return *t.scene().FindWithTag("MainCamera"); }
  WaitingBuckets& Buckets() { return *Camera().Get<WaitingBuckets>(); }
  // Finds the first live group whether it waits or not, or null. The test with the setting off
  // needs this, since Waiting() stays null there.
  GameObject* Group() {
    for (const auto& o : t.scene().Objects())
      if (o->tag == "BubblePar" && o->ActiveInHierarchy() && !o->Removed()) return o.get();
    return nullptr;
  }
  /// The group's height in the view.
  float Height(GameObject& g) { return g.Position().y - Camera().Position().y; }
  /// Steps until a group waits (at most 10 s).
  GameObject* AwaitGroup() {
    // The loop stops at the first frame in which a group waits, so the caller sees it with nothing
    // pressed yet. After 600 steps without one the result is null, which callers must check.
    for (int i = 0; i < 600 && !Buckets().Waiting(); ++i) t.Step();
    return Buckets().Waiting();
  }
  std::string Number(GameObject& g, int which) {
    return g.Child(static_cast<std::size_t>(which)).GetInChildren<TextLabel>()->text;
  }
  void Press(K kind) { t.engine->GetInput().Key(kind); }
  test::TestEngine t;
};

TEST(WaitingBuckets, AGroupStopsOnItsLineAboveTheBrushAndWaitsThereAsLongAsItTakes) {
  Waiting w(true);
  GameObject* g = w.AwaitGroup();
  ASSERT_NE(g, nullptr) << "a group reached its line";
  // The handle turns null once the group is gone, so it can be asked every frame where the plain
  // pointer could dangle.
  const Ref<GameObject> group = g->Handle();
  const float line = w.Buckets().lineY;
  const float brushTop = w.t.scene().FindWithTag("Player")->localPosition.y + 1.0f;
  EXPECT_GT(line - 0.8f, brushTop) << "the buckets hang clear above the brush";
  for (int frame = 0; frame < 60 * 60; ++frame) {  // a minute, past the grade's clock
    w.t.Step();
    ASSERT_TRUE(group.Get() && !group->Removed()) << "the group left at frame " << frame;
    // Checked in every frame, so a dip below the line that is later corrected still fails. The
    // check after the loop also rules out hanging too high.
    ASSERT_GE(w.Height(*group.Get()), line - 1e-4f) << "below its line at frame " << frame;
  }
  EXPECT_NEAR(w.Height(*group.Get()), line, 1e-3f);
  EXPECT_FALSE(w.Camera().Get<GameController>()->hasEnded) << "the relaxed round's clock: none";
  // Only the waiting setting was stored, yet the round counts sums. No sum was answered during the
  // wait, so all 20 are left.
  EXPECT_EQ(w.Camera().Get<GameController>()->timeDisplay->text, "20 to go");
}

TEST(WaitingBuckets, EachWayOfNamingABucketTakesThatOneAndAGroupTakesExactlyOneChoice) {
  struct Case {
    const char* what;
    std::vector<K> keys;  // all in one frame
    // Index of the bucket among the group's children: 0 left, 1 middle, 2 right.
    int taken;
  };
  // The highlight starts on bucket 0 and each Activate moves it one on, wrapping after 2: two
  // presses then Enter take 2, three then Enter take 0. In the last case ChooseRight takes 2, and
  // the other two keys of that frame must not fill the second slot.
  const Case cases[] = {
      {"1", {K::ChooseLeft}, 0},
      {"2", {K::ChooseMiddle}, 1},
      {"3", {K::ChooseRight}, 2},
      {"Left arrow", {K::FocusLeft}, 0},
      {"Down arrow", {K::FocusDown}, 1},
      {"Right arrow", {K::FocusRight}, 2},
      {"the choosing switch alone: the first bucket", {K::Enter}, 0},
      {"the stepping switch twice, then choose", {K::Activate, K::Activate, K::Enter}, 2},
      {"the stepping switch round all three", {K::Activate, K::Activate, K::Activate, K::Enter}, 0},
      {"two names at once: only the first counts", {K::ChooseRight, K::ChooseLeft, K::Enter}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Waiting w(true);
    GameObject* g = w.AwaitGroup();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->ChildCount(), 3u);
    // Number and position are read before the keys are pressed, because the buckets go with their
    // group.
    const std::string expected = w.Number(*g, c.taken);
    const float bucketX = g->Child(static_cast<std::size_t>(c.taken)).Position().x;
    const Ref<GameObject> group = g->Handle();
    // The equation is static, so it is emptied here: whatever stands in it afterwards came from
    // this choice.
    EquationController::ClearEquation();
    for (K k : c.keys) w.Press(k);
    w.t.Step(2);
    EXPECT_TRUE(!group.Get() || group->Removed()) << "the group is taken";
    EXPECT_EQ(EquationController::firstNumber.value_or("none"), expected);
    EXPECT_FALSE(EquationController::secondNumber.has_value()) << "one choice, one slot";
    // The brush stood at x = 50, so it can match the bucket only if the choice moved it.
    EXPECT_NEAR(w.t.scene().FindWithTag("Player")->Position().x, bucketX, 1e-4f)
        << "the brush went under the chosen bucket";
  }
}

TEST(WaitingBuckets, SwitchesPressedBetweenGroupsChooseNothingAndLeaveThePauseShut) {
  Waiting w(true);
  // Half a second at most, ending early should a group already wait, so every press falls while
  // there is nothing to choose.
  for (int frame = 0; frame < 30 && !w.Buckets().Waiting(); ++frame) {
    w.Press(K::Activate);
    w.Press(K::Enter);
    w.Press(K::ChooseLeft);
    w.t.Step();
    ASSERT_EQ(w.t.engine->timeScale, 1) << "the pause opened at frame " << frame;
  }
  EXPECT_FALSE(EquationController::firstNumber.has_value());
  ASSERT_NE(w.AwaitGroup(), nullptr);
  // AwaitGroup presses nothing, so a highlight other than 0 would mean that early presses had been
  // kept for this group.
  EXPECT_EQ(w.Buckets().Highlighted(), 0) << "the early presses moved no highlight";
}

TEST(WaitingBuckets, TheStepsHighlightShowsOnTheWaitingGroup) {
  Waiting w(true);
  GameObject* g = w.AwaitGroup();
  ASSERT_NE(g, nullptr);
  // Four rounds for three buckets, checked before each press: 0, 1, 2, then 0 again, which covers
  // the starting highlight and the wrap.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(w.Buckets().Highlighted(), step % 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(g->Child(static_cast<std::size_t>(i)).Child(0).localScale.x, i == step % 3 ? 1.2f : 1.0f);
    w.Press(K::Activate);
    w.t.Step();
  }
}

TEST(WaitingBuckets, OffTheGroupsSinkPastTheLineAndTheKeysNameNothing) {
  Waiting w(false);
  GameObject* g = nullptr;
  for (int i = 0; i < 600 && !g; ++i, w.t.Step()) g = w.Group();
  ASSERT_NE(g, nullptr);
  const Ref<GameObject> group = g->Handle();
  EquationController::ClearEquation();
  float lowest = 10;
  for (int frame = 0; frame < 240 && group.Get() && !group->Removed(); ++frame) {
    w.Press(K::ChooseMiddle);
    w.Press(K::Enter);
    w.t.Step();
    // The group may go during the step just made, so the handle is asked again before its height
    // is read.
    if (group.Get()) lowest = std::min(lowest, w.Height(*group.Get()));
  }
  // Two whole units below the line, so a group that merely overshot it and stopped would not pass.
  EXPECT_LT(lowest, w.Buckets().lineY - 2) << "it sank on past the line";
  EXPECT_FALSE(EquationController::firstNumber.has_value()) << "nothing was chosen";
  EXPECT_FALSE(w.Buckets().Waiting());
  EXPECT_NE(w.Camera().Get<GameController>()->timeDisplay->text, "20 to go") << "the round keeps its clock";
}

}  // namespace
}  // namespace ss
