/*
 * Forwards bubble and enemy events to the tutorial controller, which is looked up afresh on each
 * call, so no pointer is kept from one scene to the next.
 */
#include "tutorial/TutorialHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tutorial/TutorialController.h"

namespace ss {

namespace {
// Null both without a tagged object and without the component on it, so each hook tests one
// pointer.
TutorialController* Controller(Scene& scene) {
  GameObject* cam = scene.FindWithTag("MainCamera");
  return cam ? cam->Get<TutorialController>() : nullptr;
}
}  // namespace

void TutorialBubbleTouched(Scene& scene) {
  if (TutorialController* c = Controller(scene)) c->BubbleTouched();
}

void TutorialBubbleMissed(Scene& scene) {
  if (TutorialController* c = Controller(scene)) c->SpawnBubblesNoDelay();
}

void TutorialChangeScore(Scene& scene, int amount) {
  if (TutorialController* c = Controller(scene)) c->ChangeScore(amount);
}

}  // namespace ss
