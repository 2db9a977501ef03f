/*
 * Turns a press on a grade button into a written preset and a change of scene. OnStart has to
 * clear the flags first, because a preset only turns canMultiply and canDivide on: grade 1 chosen
 * after grade 3 would otherwise still offer both.
 */
#include "settings/GradeChooser.h"

#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"

namespace ss {

void GradeChooser::OnStart() {
  Globals::opAdd = false;
  Globals::opSub = false;
  Globals::opMult = false;
  Globals::opDiv = false;
  Globals::canDivide = false;
  Globals::canMultiply = false;
  Globals::colourChosenNum = 8;
}

void GradeChooser::Grade1() { Choose(1); }
void GradeChooser::Grade2() { Choose(2); }
void GradeChooser::Grade3() { Choose(3); }
void GradeChooser::Grade4() { Choose(4); }

void GradeChooser::Choose(int grade) {
  ButtonSound::Click(GetScene());
  ApplyGradePreset(grade);
  GetEngine().LoadScene("OperationChoose");
}

}  // namespace ss
