/*
 * Fills the shared settings record for a round by two routes. ApplyGradePreset writes the grade's
 * values alone, leaving the operation flags as they are; ChooseGradeAndOperation also clears the
 * earlier choices and flags one operation, without loading a scene.
 */
#include "settings/GradePresets.h"

#include "settings/GlobalVariables.h"

namespace ss {

void ApplyGradePreset(int grade) {
  auto fill = [](std::vector<int>& list, std::initializer_list<int> values) {
    // Emptied first so that presets don't pile up: grade 3 and then grade 4 leaves 12 multipliers,
    // not 14.
    list.clear();
    list.insert(list.end(), values);
  };
  switch (grade) {
    case 1:
    case 2:
      Globals::minAdd = 0;
      Globals::maxAdd = grade == 1 ? 9 : 10;
      Globals::minSub = 0;
      Globals::maxSub = grade == 1 ? 9 : 10;
      Globals::limit = grade == 1 ? 10 : 20;
      Globals::gameDuration = grade == 1 ? 60.0f : 90.0f;
      break;
    case 3:
    case 4:
      Globals::canMultiply = true;
      Globals::canDivide = true;
      Globals::minAdd = 0;
      Globals::maxAdd = 19;
      Globals::minSub = 0;
      Globals::maxSub = 19;
      Globals::minMult = 0;
      Globals::maxMult = grade == 3 ? 10 : 12;
      Globals::minDiv = 1;
      Globals::maxDiv = grade == 3 ? 10 : 12;
      if (grade == 3) {
        fill(Globals::multipliers, {2, 10});
        fill(Globals::divisors, {2, 10});
      } else {
        fill(Globals::multipliers, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        fill(Globals::divisors, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
      }
      Globals::limit = 40;
      Globals::gameDuration = grade == 3 ? 120.0f : 150.0f;
      break;
    default:
      // Returns before the grade is stored, so the record stays wholly untouched.
      return;
  }
  Globals::grade = grade;
}

}  // namespace ss

namespace ss {

bool ChooseGradeAndOperation(int grade, std::string_view op) {
  const bool known = op == "add" || op == "sub" || op == "mul" || op == "div";
  // "mul" in grade 2 is refused here, while "add" passes.
  const bool allowed = op == "add" || op == "sub" || grade >= 3;
  if (grade < 1 || grade > 4 || !known || !allowed) return false;
  // Comes after the checks, so a refusal changes nothing, and before the preset, whose canMultiply
  // and canDivide it would otherwise wipe out.
  Globals::opAdd = Globals::opSub = Globals::opMult = Globals::opDiv = false;
  Globals::canDivide = Globals::canMultiply = false;
  Globals::colourChosenNum = 8;
  ApplyGradePreset(grade);
  Globals::opAdd = op == "add";
  Globals::opSub = op == "sub";
  Globals::opMult = op == "mul";
  Globals::opDiv = op == "div";
  return true;
}

}  // namespace ss
