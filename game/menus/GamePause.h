#pragma once
// Stops a round while its pause buttons show. Game time stands still (Engine::timeScale 0) from
// Pause to Resume; the buttons keep working. Anything that leaves the scene from the pause
// layer starts the next scene with time running again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class GameObject;
class PauseMenu;

class GamePause : public Component {
 public:
  Ref<GameObject> overlay;      ///< the dimmed layer with the pause buttons; inactive while playing
  Ref<GameObject> pauseButton;  ///< hidden while paused
  Ref<PauseMenu> menu;          ///< the operations behind play again, main menu and quit

  bool Paused() const { return paused_; }
  void Pause();
  void Resume();
  /// Escape: pauses a running round and resumes a paused one.
  void Toggle();

  // The pause layer's buttons.
  void PlayAgain();
  void MainMenu();
  void QuitGame();

 private:
  bool paused_ = false;
};

}  // namespace ss
