#pragma once
// The main menu's buttons.
#include "platform/core/Component.h"

namespace ss {

class MainMenu : public Component {
 public:
  /// Click, then load "GradeChoose".
  void StartGame();
  /// Click, then load "Tutorial".
  void HowToPlay();
  /// Click, then load "Credits".
  void Credits();
  /// Opens "market://details?id=" + the configured premium package identifier with the
  /// platform's opener; plays no click. An identifier that is not a package name (letters,
  /// digits and '_' in two or more dot-separated parts, each starting with a letter) never
  /// reaches the opener; a platform that cannot open the URI gets one log line. Reached only
  /// through the parental gate.
  void PremiumVersion();
};

}  // namespace ss
