// Until the tutorial controller exists these hooks have nothing to reach.
#include "tutorial/TutorialHooks.h"

namespace ss {

void TutorialBubbleTouched(Scene&) {}
void TutorialBubbleMissed(Scene&) {}
void TutorialChangeScore(Scene&, int) {}

}  // namespace ss
