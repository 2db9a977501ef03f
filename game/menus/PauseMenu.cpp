/*
 * Handles buttons that leave the current screen, and saves the round counter from OnQuit. Buttons
 * only ask the engine to quit or load; the saving hangs on the quit itself.
 */
#include "menus/PauseMenu.h"

#include "menus/AppStartup.h"
#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "settings/GlobalVariables.h"

namespace ss {

void PauseMenu::ExitGame() {
  ButtonSound::Click(GetScene());
  GetEngine().Quit();
}

void PauseMenu::BackToMainMenu() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Menu");
}

void PauseMenu::StartGame() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("GradeChoose");
}

void PauseMenu::OnQuit() {
  // Until the stored count has been read, Globals::counter does not continue it, and writing would
  // overwrite the saved count.
  if (!AppStartup::CounterRestored()) {
    Logger().Info("PauseMenu: the round counter was not read from the store in this run; the stored value is kept");
    return;
  }
  GetEngine().Store().SetInt("counter", Globals::counter);
}

}  // namespace ss
