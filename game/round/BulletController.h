#pragma once
// One paint bullet: flies straight along its own up direction, shows the drop of the current
// paint and is gone after `lifetime`. It has no contact handling: the enemy it reaches scores
// the hit and plays this bullet's own audio source.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

namespace ss {

class Body;

class BulletController : public Component {
 public:
  float speed = 16;    ///< world units per second
  float lifetime = 1;  ///< seconds; with `speed` this is the bullet's reach
  /// The bullet's look by paint colour index; needs entries 0 to 8.
  std::vector<Sprite> sprites;

 protected:
  /// Launches the bullet, schedules its removal and paints it in `Globals::colourChosenNum`.
  void OnStart() override;

 private:
  Ref<Body> rb_;
};

}  // namespace ss
