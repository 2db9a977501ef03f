/*
 * Restores the saved counter at program start, going by way of the boot scene when another scene
 * came first.
 */
#include "menus/AppStartup.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "settings/GlobalVariables.h"

namespace ss {

void AppStartup::OnCreate() {
  if (veryFirstCallInApp) {
    ProgramBegins();
    if (GetScene().BuildIndex() != bootSceneNo) {
      GetEngine().LoadScene(bootSceneNo);
      return;  // the boot scene's own AppStartup finishes the start-up work
    }
  }
  // The return above skips this, so the flag is still true when the boot scene's instance runs.
  veryFirstCallInApp = false;
}

void AppStartup::ProgramBegins() {
  Globals::counter = GetEngine().Store().GetInt("counter");
  counterRestored_ = true;
  Logger().Info(std::to_string(Globals::counter));
}

}  // namespace ss
