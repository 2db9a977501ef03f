#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/EndScoreScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/RoundScene.h"

namespace ss {

void RegisterGameScenes(Engine& engine) {
  RegisterMenuScenes(engine);
  engine.RegisterScene("SampleScene", -1, BuildRoundScene);
  engine.RegisterScene("EndScoreScreen", -1, BuildEndScoreScene);
  // The front end's showcase, known by name only; "DemoAdvert" has the house advert card open.
  engine.RegisterScene("Demo", -1, [](Scene& scene) { DemoScene::Build(scene, false); });
  engine.RegisterScene("DemoAdvert", -1, [](Scene& scene) { DemoScene::Build(scene, true); });
}

}  // namespace ss
