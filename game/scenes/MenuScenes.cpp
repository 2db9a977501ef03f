#include "scenes/MenuScenes.h"

#include "platform/core/Engine.h"
#include "platform/media/UiInput.h"
#include "scenes/GrownUpsScene.h"
#include "scenes/TutorialScene.h"

namespace ss {

void RegisterMenuScenes(Engine& engine) {
  InstallUiInput(engine);  // the menus are buttons and a name field
  engine.RegisterScene("Menu", 0, BuildMenuScene);
  engine.RegisterScene("GradeChoose", -1, BuildGradeChooseScene);
  engine.RegisterScene("OperationChoose", -1, BuildOperationChooseScene);
  engine.RegisterScene("Credits", -1, BuildCreditsScene);
  engine.RegisterScene("GrownUps", -1, BuildGrownUpsScene);
  engine.RegisterScene("WhoIsPlaying", -1, BuildWhoIsPlayingScene);
  // The enemies and bubbles know they are in the tutorial by this build index.
  engine.RegisterScene("Tutorial", 5, BuildTutorialScene);
}

}  // namespace ss
