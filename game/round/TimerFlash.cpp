/*
 * Keeps one registered instance that other components reach through a static reference.
 */
#include "round/TimerFlash.h"

#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"

namespace ss {

void TimerFlash::OnCreate() {
  // The first one created keeps the registration; a later one leaves it untouched.
  if (TimerFlash* registered = instance_.Get(); registered && registered != this) {
    Remove(Object());
    return;
  }
  instance_ = RefOf(this);
}

void TimerFlash::OnStart() { ani_ = Object().RefTo<Animator>(); }

void TimerFlash::GotHit() {
  if (Animator* a = ani_.Get()) a->SetTrigger("Hit");
}

}  // namespace ss
