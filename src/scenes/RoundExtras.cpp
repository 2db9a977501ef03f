#include "scenes/RoundExtras.h"

namespace ss {

void AddRoundExtras(Scene&, GameObject&, GameObject&) {}

}  // namespace ss
