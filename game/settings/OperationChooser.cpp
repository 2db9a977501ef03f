/*
 * Switches on the extra operation buttons the grade allows, then flags the chosen operation and
 * loads the game scene. Buttons are never switched off here, so the grade's preset must be in the
 * record before OnCreate runs.
 */
#include "settings/OperationChooser.h"

#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "settings/GlobalVariables.h"

namespace ss {

void OperationChooser::OnCreate() {
  if (Globals::canDivide)
    if (GameObject* b = divideButton.Get()) b->SetActive(true);
  if (Globals::canMultiply)
    if (GameObject* b = multiplyButton.Get()) b->SetActive(true);
}

void OperationChooser::ChooseAddition() {
  // The other three flags are left alone; GradeChooser::OnStart is what clears them between
  // passes.
  Globals::opAdd = true;
  ProceedToGame();
}

void OperationChooser::ChooseSubtraction() {
  Globals::opSub = true;
  ProceedToGame();
}

void OperationChooser::ChooseMultiplication() {
  Globals::opMult = true;
  ProceedToGame();
}

void OperationChooser::ChooseDivision() {
  Globals::opDiv = true;
  ProceedToGame();
}

void OperationChooser::ProceedToGame() {
  ButtonSound::Click(GetScene());
  Globals::counter += 1;
  GetEngine().LoadScene("SampleScene");
}

}  // namespace ss
