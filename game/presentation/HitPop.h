#pragma once
// The little reward shown above a shot enemy: it pops up and floats up the screen while whoever
// spawned it lets it live. It keeps its place on the screen, not in the world, so it rises even
// while the view climbs; its sprite children spin.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class HitPop : public Component {
 public:
  float rise = 0.5f;       ///< world units it climbs on the screen over `riseTime`
  float riseTime = 0.75f;  ///< seconds
  float spin = 120;        ///< degrees per second of its sprite children

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<GameObject> view_;  ///< the main camera's object, followed
  Vec3 lastView_{};
  float age_ = 0;
  float risen_ = 0;
};

}  // namespace ss
