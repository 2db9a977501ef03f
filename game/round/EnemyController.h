#pragma once
// One enemy, an eraser or a pair of scissors: crosses the screen sideways away from the side it
// came from, at a speed drawn anew every frame, and is gone after 10 s. Shot by a bullet it
// gives a point and 0.8 s of time and leaves a paint splat; reaching the character it costs
// 3 points and hurts. The same hooks serve the tutorial, where the score goes to the tutorial.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"

namespace ss {

class EnemyController : public Component {
 public:
  /// Splat tint by paint colour index; needs entries 0 to 7.
  std::vector<Color> colors;
  Sprite rainbow;        ///< splat sprite for the rainbow (index 8), shown untinted
  Template splat;        ///< left where the enemy was shot; it removes itself when it wants to
  Template sec;          ///< shown 1 unit above the hit for 0.75 s
  Ref<GameObject> mCam;  ///< the scene's "MainCamera", set at start
  AudioClip impactSound = "bonk";

  /// 0.7 from the left, -0.7 from the right, 0 for an enemy spawned exactly at x = 0.
  float Speed() const { return speed_; }
  /// The step of the latest frame before scaling by speed and frame time.
  Vec3 Direction() const { return direction_; }

 protected:
  /// Picks the side from the world x, takes a first step, mirrors an enemy from the right.
  void OnStart() override;
  void OnFrame() override;
  void OnContact(GameObject& other) override;

 private:
  /// The engine's integer range with the bounds reversed.
  int DrawSink();
  void Shot(GameObject& bullet);
  void ReachedPlayer(GameObject& player);
  void ChangeScore(int amount);

  float speed_ = 0;
  Vec3 direction_{};
};

}  // namespace ss
