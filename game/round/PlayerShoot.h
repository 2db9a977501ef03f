#pragma once
// The character's paint gun: a bullet from the muzzle five times a second, from the first frame
// until the scene is left. It does not look at the round's state, so it keeps firing while the
// last sum is finished and after the time is up.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/media/AudioSource.h"

namespace ss {

class PlayerShoot : public Component {
 public:
  Template bullets;
  /// The muzzle: bullets appear at its world position and rotation, so they fly along its up.
  Ref<GameObject> bulletSpawn;
  /// Where bullets live; world-fixed, so a shot does not follow the character once it has left.
  Ref<GameObject> parent;
  float shootSpeed = 0.2f;  ///< seconds between two shots
  AudioClip shootSound = "pew";

 protected:
  /// Fires the first shot at once, then one every `shootSpeed`.
  void OnStart() override;

 private:
  Routine ConstantShoot(float time);

  Routine shootRoutine_;
  Ref<AudioSource> source_;  ///< the character's own audio source
};

}  // namespace ss
