#pragma once
// A paint splat left on the world: it lands with a squash, flings its droplets out, stays a
// while and fades away, then removes its own object, so splats never pile up in a long round.
// The splat's own sprite display (on its object) carries the paint; the droplets, its children,
// take the same sprite and tint when it starts.
#include <vector>

#include "platform/core/Component.h"

namespace ss {

class PaintSplat : public Component {
 public:
  float lifetime = 3;         ///< seconds until the splat is gone
  float fadeTime = 0.9f;      ///< the last seconds of its life, fading out
  float dropletReach = 0.6f;  ///< world units the droplets fly out, at scale 1
  float flingTime = 0.18f;    ///< seconds the droplets take to land

 protected:
  /// A random turn and size (looks only), so no two splats are alike.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void SetAlpha(float a);

  float age_ = 0;
  std::vector<Vec2> landing_;  ///< where each droplet comes to rest, in the splat's own axes
};

}  // namespace ss
