/*
 * One endless routine spawns, plays the sound and then waits.
 */
#include "round/PlayerShoot.h"

#include "platform/core/GameObject.h"

namespace ss {

void PlayerShoot::OnStart() {
  source_ = Object().RefTo<AudioSource>();
  // The interval is passed by value, so changing shootSpeed later does not alter the running loop.
  shootRoutine_ = ConstantShoot(shootSpeed);
  StartRoutine(shootRoutine_);
}

Routine PlayerShoot::ConstantShoot(float time) {
  for (;;) {
    if (GameObject* muzzle = bulletSpawn.Get()) Spawn(bullets, muzzle->Position(), muzzle->Rotation(), parent.Get());
    if (AudioSource* s = source_.Get()) s->PlayOneShot(shootSound);
    co_await Wait(time);
  }
}

}  // namespace ss
