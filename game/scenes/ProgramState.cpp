/*
 * Puts static state spread over several classes back to start values, through their reset
 * functions or field by field; static state that none of these calls or assignments touches keeps
 * its value.
 */
#include "scenes/ProgramState.h"

#include "equations/EquationController.h"
#include "menus/AppStartup.h"
#include "menus/ButtonSound.h"
#include "round/GameController.h"
#include "round/TimerFlash.h"
#include "scores/Scoring.h"
#include "settings/GlobalVariables.h"
#include "tutorial/TutorialController.h"

namespace ss {

void ResetProgramState() {
  Globals::Reset();
  AppStartup::ResetRun();
  ButtonSound::ResetRun();
  TimerFlash::ResetRun();
  EquationController::ClearEquation();
  EquationController::calculateAnswer = 0;
  GameController::score = 0;
  TutorialController::score = 0;
  Scoring::highScores.clear();
  Scoring::scoreNames.clear();
}

}  // namespace ss
