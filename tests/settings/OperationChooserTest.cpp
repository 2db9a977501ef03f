// The operation screen: what each grade offers, and what a choice records.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"

namespace ss {
namespace {

using test::MenuRun;
using test::Visible;

TEST(OperationChooser, ShowsMultiplicationAndDivisionOnlyFromGradeThree) {
  for (int grade = 1; grade <= 4; ++grade) {
    SCOPED_TRACE("grade " + std::to_string(grade));
    MenuRun run;
    test::ChooseGrade(run, grade);
    run.t.Step();
    Scene& s = run.t.scene();
    EXPECT_TRUE(Visible(s, "Button.Add"));
    EXPECT_TRUE(Visible(s, "Button.Sub"));
    // Comparing with the condition covers both sides at once: hidden for grades 1 and 2, shown for
    // 3 and 4.
    EXPECT_EQ(Visible(s, "Button.Mul"), grade >= 3);
    EXPECT_EQ(Visible(s, "Button.Div"), grade >= 3);
  }
}

TEST(OperationChooser, GradeThreeThenGradeOneHidesThemAgain) {
  MenuRun run;
  test::ChooseGrade(run, 3);
  test::Press(run.t, "Button.Back");
  test::Press(run.t, "Button.Grade1");
  // The presses above are not checked one by one. This makes sure the hidden buttons are looked
  // for on the operation screen and not on a screen that never had them.
  ASSERT_EQ(run.SceneName(), "OperationChoose");
  EXPECT_FALSE(Visible(run.t.scene(), "Button.Mul"));
  EXPECT_FALSE(Visible(run.t.scene(), "Button.Div"));
}

TEST(OperationChooser, AChoiceSetsOnlyItsFlagCountsOneRoundAndStartsIt) {
  struct Case {
    const char* button;
    // Points at the global itself, so it can be read after the press has changed it.
    bool* flag;
  };
  for (const Case& c : {Case{"Button.Add", &Globals::opAdd}, Case{"Button.Sub", &Globals::opSub},
                        Case{"Button.Mul", &Globals::opMult}, Case{"Button.Div", &Globals::opDiv}}) {
    SCOPED_TRACE(c.button);
    MenuRun run;
    // Starting from 5 shows that a choice adds one round, rather than setting the count to 1.
    Globals::counter = 5;
    // Grade 4 offers all four operations, so one grade serves every case.
    test::ChooseGrade(run, 4);
    ASSERT_TRUE(test::Press(run.t, c.button));
    EXPECT_EQ(run.SceneName(), "SampleScene");
    EXPECT_EQ(run.audio.Clicks("OperationChoose"), 1);
    EXPECT_EQ(Globals::counter, 6);
    EXPECT_TRUE(*c.flag);
    // The flags add up as 0 or 1. With the chosen one known to be true, a sum of 1 means the other
    // three are false.
    EXPECT_EQ(Globals::opAdd + Globals::opSub + Globals::opMult + Globals::opDiv, 1);
  }
}

TEST(OperationChooser, GradeTwoSubtractionReachesTheRoundAsGradeTwoSubtraction) {
  MenuRun run;
  test::ChooseGrade(run, 2);
  test::Press(run.t, "Button.Sub");
  EXPECT_EQ(run.SceneName(), "SampleScene");
  EXPECT_EQ(Globals::grade, 2);
  EXPECT_TRUE(Globals::opSub);
  EXPECT_FALSE(Globals::opAdd || Globals::opMult || Globals::opDiv);
  // Grade 2's preset keeps both off, and choosing an operation must not turn them on.
  EXPECT_FALSE(Globals::canMultiply || Globals::canDivide);
}

}  // namespace
}  // namespace ss
