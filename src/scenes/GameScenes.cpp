#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/DemoScene.h"

namespace ss {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene("Demo", 0, [](Scene& scene) { DemoScene::Build(scene, false); });
  // The demo with the house advert card open, for looking at the card (known by name only).
  engine.RegisterScene("DemoAdvert", -1, [](Scene& scene) { DemoScene::Build(scene, true); });
}

}  // namespace ss
