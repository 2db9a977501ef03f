/*
 * Keeps the paused flag, the engine's time scale, the overlay and the pause button in step. Pause
 * and Resume change all four together and do nothing when already in that state.
 */
#include "menus/GamePause.h"

#include "menus/PauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void GamePause::Pause() {
  if (paused_) return;
  paused_ = true;
  GetEngine().timeScale = 0;
  if (GameObject* o = overlay.Get()) o->SetActive(true);
  if (GameObject* b = pauseButton.Get()) b->SetActive(false);
}

void GamePause::Resume() {
  if (!paused_) return;
  paused_ = false;
  GetEngine().timeScale = 1;
  if (GameObject* o = overlay.Get()) o->SetActive(false);
  if (GameObject* b = pauseButton.Get()) b->SetActive(true);
}

void GamePause::Toggle() {
  if (paused_)
    Resume();
  else
    Pause();
}

void GamePause::PlayAgain() {
  // Time must run again before the menu starts a new round, since the time scale belongs to the
  // engine and not to the scene.
  Resume();
  if (PauseMenu* m = menu.Get()) m->StartGame();
}

void GamePause::MainMenu() {
  Resume();
  if (PauseMenu* m = menu.Get()) m->BackToMainMenu();
}

void GamePause::QuitGame() {
  if (PauseMenu* m = menu.Get()) m->ExitGame();
}

}  // namespace ss
