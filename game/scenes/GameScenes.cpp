/*
 * Registers the menu scenes first, then the round and end-score scenes by name, both with build
 * index -1.
 */
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/EndScoreScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/RoundScene.h"

namespace ss {

void RegisterGameScenes(Engine& engine) {
  RegisterMenuScenes(engine);
  engine.RegisterScene("SampleScene", -1, BuildRoundScene);
  engine.RegisterScene("EndScoreScreen", -1, BuildEndScoreScene);
}

}  // namespace ss
