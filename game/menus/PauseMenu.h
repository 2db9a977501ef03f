#pragma once
// Buttons shared by several screens (leave the program, back to the main menu, play again) and
// the saving of the round counter when the program quits while its scene is loaded.
#include "platform/core/Component.h"

namespace ss {

class PauseMenu : public Component {
 public:
  /// Click, then quit the program (the quit hooks run at the end of the frame).
  void ExitGame();
  /// Click, then load "Menu".
  void BackToMainMenu();
  /// Click, then load "GradeChoose".
  void StartGame();

 protected:
  /// Writes `Globals.counter` under "counter". A run that never read the counter from the store
  /// (started straight into a later scene) writes nothing, so the stored count is kept.
  void OnQuit() override;
};

}  // namespace ss
