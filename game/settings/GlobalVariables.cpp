/*
 * Restores the shared static settings record to its program-start values. They repeat the
 * initialisers in the header, so a changed default has to be changed in both places.
 */
#include "settings/GlobalVariables.h"

namespace ss {

void GlobalVariables::Globals::Reset() {
  endScore = 0;
  relaxedRound = false;
  colourChosenNum = 8;
  gameDuration = 0;
  canMultiply = canDivide = false;
  minAdd = maxAdd = minSub = maxSub = minMult = maxMult = minDiv = maxDiv = 0;
  multipliers.clear();
  divisors.clear();
  limit = 0;
  opAdd = opSub = opMult = opDiv = false;
  grade = 0;
  counter = 0;
  cornerPage = 0;
  profile = 0;
  profileReadAloud = -1;
  cornerChild = -1;
  cornerMessage.clear();
}

}  // namespace ss
