// Taps on the real grade and operation screens at awkward moments: in a screen's first frame,
// and two in one frame.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"

namespace ss {
namespace {

void Tap(test::MenuRun& run, const std::string& button) {
  GameObject* o = test::FindNamed(run.t.scene(), button);
  ASSERT_NE(o, nullptr) << button;
  const Vec2 p = test::ScreenPointOf(run.t.scene(), *o);
  run.t.engine->GetInput().PointerDown(p);
  run.t.engine->GetInput().PointerUp(p);
}

TEST(MenuTaps, GradeThreeChosenInTheGradeScreensFirstFrameOffersTimesAndShare) {
  test::MenuRun run;
  run.t.engine->Start("GradeChoose");
  Tap(run, "Button.Grade3");
  run.t.Step();
  run.t.Step();
  ASSERT_EQ(run.SceneName(), "OperationChoose");
  EXPECT_TRUE(test::Visible(run.t.scene(), "Button.Mul"));
  EXPECT_TRUE(test::Visible(run.t.scene(), "Button.Div"));
}

TEST(MenuTaps, TwoOperationsTappedInOneFrameStartOneRoundOfTheFirst) {
  test::MenuRun run;
  test::ChooseGrade(run, 3);
  run.t.Step();
  ASSERT_EQ(run.SceneName(), "OperationChoose");
  Tap(run, "Button.Add");
  Tap(run, "Button.Mul");
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "SampleScene");
  EXPECT_EQ(Globals::counter, 1);
  EXPECT_TRUE(Globals::opAdd);
  EXPECT_FALSE(Globals::opMult);
}

}  // namespace
}  // namespace ss
