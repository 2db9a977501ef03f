/*
 * Sorts contacts by the other object's tag and passes each reaction on to a component that may be
 * absent.
 */
#include "round/PlayerController.h"

#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "presentation/ExpressionChanger.h"
#include "round/TimerFlash.h"

namespace ss {

void PlayerController::OnStart() { ani_ = Object().RefTo<Animator>(); }

void PlayerController::OnContact(GameObject& other) {
  if (other.tag == "Bubble") {
    GameObject& self = Object();
    // The face is the second-to-last child, index 3 of 5; the unsigned subtraction would wrap with
    // fewer than two.
    if (self.ChildCount() >= 2)
      if (auto* face = self.Child(self.ChildCount() - 2).Get<ExpressionChanger>()) face->Surprised();
    return;
  }
  if (other.tag == "Enemy") {
    if (Animator* a = ani_.Get()) a->SetTrigger("Hit");
    if (TimerFlash* flash = TimerFlash::Instance()) flash->GotHit();
  }
}

}  // namespace ss
