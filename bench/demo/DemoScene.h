#pragma once
// A lively scene that shows what the front end draws until the game's own scenes exist: a
// scrolling background, painted buckets that bob with sums on them, the brush hero circling with
// a paint trail and changing faces, mirrored villains that wobble, tinted splats, a button that
// clicks, a name field, world and screen labels, and the house banner. Escape quits.
namespace ss {

class Engine;
class Scene;

class DemoScene {
 public:
  /// `showAdvert`: the house advert card (test mode) opens as the scene starts.
  static void Build(Scene& scene, bool showAdvert);
};

/// Registers "Demo" and "DemoAdvert" (the card open), known by name only: the front end's
/// showcase for the benchmarks and the end-to-end check, not a scene of the game's own flow.
void RegisterDemoScenes(Engine& engine);

}  // namespace ss
