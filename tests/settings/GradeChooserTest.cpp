// The grade screen's presets, written by pressing the grade buttons.
#include <gtest/gtest.h>

#include <vector>

#include "menus/MenuTestSupport.h"

namespace ss {
namespace {

using test::MenuRun;

// What the globals must hold after a grade button is pressed. For grades 1 and 2 the two zeros in
// maxMult and maxDiv are fillers that ExpectPreset does not compare.
struct Preset {
  int grade;
  int maxAdd, maxSub, limit;
  float gameDuration;
  bool multiplyAndDivide;
  int maxMult, maxDiv;  // grades 3 and 4
  std::vector<int> lists;
};

// Must stay above kPresets, which copies it: globals of one source file are initialised in the
// order they are written, so the other way round grade 4 would get a list that is not yet built.
const std::vector<int> kOneToTwelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const Preset kPresets[] = {{1, 9, 9, 10, 60.0f, false, 0, 0, {}},
                           {2, 10, 10, 20, 90.0f, false, 0, 0, {}},
                           {3, 19, 19, 40, 120.0f, true, 10, 10, {2, 10}},
                           {4, 19, 19, 40, 150.0f, true, 12, 12, kOneToTwelve}};

// Compares the globals with a preset. The multiplication and division ranges and lists are checked
// only where the preset allows those operations, because the other grades may still hold an
// earlier grade's lists.
void ExpectPreset(const Preset& p) {
  SCOPED_TRACE("grade " + std::to_string(p.grade));
  EXPECT_EQ(Globals::grade, p.grade);
  EXPECT_EQ(Globals::minAdd, 0);
  EXPECT_EQ(Globals::maxAdd, p.maxAdd);
  EXPECT_EQ(Globals::minSub, 0);
  EXPECT_EQ(Globals::maxSub, p.maxSub);
  EXPECT_EQ(Globals::limit, p.limit);
  EXPECT_EQ(Globals::gameDuration, p.gameDuration);
  EXPECT_EQ(Globals::canMultiply, p.multiplyAndDivide);
  EXPECT_EQ(Globals::canDivide, p.multiplyAndDivide);
  if (p.multiplyAndDivide) {
    EXPECT_EQ(Globals::minMult, 0);
    EXPECT_EQ(Globals::maxMult, p.maxMult);
    EXPECT_EQ(Globals::minDiv, 1);
    EXPECT_EQ(Globals::maxDiv, p.maxDiv);
    EXPECT_EQ(Globals::multipliers, p.lists);
    EXPECT_EQ(Globals::divisors, p.lists);
  }
}

TEST(GradeChooser, EachGradeButtonWritesItsPresetAndOpensTheOperationScreen) {
  for (const Preset& p : kPresets) {
    // A new run for each preset, so the check for empty lists below is not disturbed by the grade
    // before.
    MenuRun run;
    test::ChooseGrade(run, p.grade);
    EXPECT_EQ(run.SceneName(), "OperationChoose");
    EXPECT_EQ(run.audio.Clicks("GradeChoose"), 1);
    ExpectPreset(p);
    EXPECT_EQ(Globals::multipliers.empty(), !p.multiplyAndDivide) << "a fresh run starts with empty lists";
  }
}

TEST(GradeChooser, BackAndForthLeavesExactlyTheLastGradesValues) {
  // Every pair of grades, chosen one after the other through the operation screen's way back.
  for (const Preset& first : kPresets)
    for (const Preset& second : kPresets) {
      // Four presets give 16 ordered pairs, the same grade twice included.
      SCOPED_TRACE("grade " + std::to_string(first.grade) + " then " + std::to_string(second.grade));
      MenuRun run;
      test::ChooseGrade(run, first.grade);
      ASSERT_TRUE(test::Press(run.t, "Button.Back"));
      ASSERT_EQ(run.SceneName(), "GradeChoose");
      ASSERT_TRUE(test::Press(run.t, "Button.Grade" + std::to_string(second.grade)));
      ExpectPreset(second);
      // For example, grade 4 then grade 1 still holds 1 to 12, and grade 3 then grade 2 still
      // holds 2 and 10. After grade 1 or 2 first, the lists are simply still empty.
      if (!second.multiplyAndDivide) {
        // Grades 1 and 2 leave the lists alone; no round of theirs reads them.
        EXPECT_EQ(Globals::multipliers, first.lists);
        EXPECT_EQ(Globals::divisors, first.lists);
      }
    }
}

TEST(GradeChooser, OpeningTheScreenClearsThePreviousChoiceBeforeAnyPress) {
  MenuRun run;
  // Grade 4 turns multiplication and division on, so the checks below can see them being turned
  // off again.
  test::ChooseGrade(run, 4);
  // A real choice sets one flag; setting all four shows that each of them is cleared.
  Globals::opMult = Globals::opAdd = Globals::opSub = Globals::opDiv = true;
  Globals::colourChosenNum = 3;
  run.t.engine->LoadScene("GradeChoose");
  run.t.Step(2);
  EXPECT_FALSE(Globals::opAdd || Globals::opSub || Globals::opMult || Globals::opDiv);
  EXPECT_FALSE(Globals::canMultiply);
  EXPECT_FALSE(Globals::canDivide);
  // Opening the screen puts 8 back over the 3 set above.
  EXPECT_EQ(Globals::colourChosenNum, 8);
  EXPECT_EQ(Globals::grade, 4) << "the preset itself stays until a grade is pressed";
}

}  // namespace
}  // namespace ss
