#pragma once
// The main menu's buttons.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class GameObject;

class MainMenu : public Component {
 public:
  /// Says where a grown-up finds the premium edition; shown where the store page cannot open.
  Ref<GameObject> premiumCard;

  /// Click, then load "GradeChoose".
  void StartGame();
  /// Click, then load "Tutorial".
  void HowToPlay();
  /// Click, then load "Credits".
  void Credits();
  /// Opens "market://details?id=" + the configured premium package identifier with the
  /// platform's store application; plays no click. An identifier that is not a package name
  /// (letters, digits and '_' in two or more dot-separated parts, each starting with a letter)
  /// never reaches the opener. Where there is no store application, or it cannot open the page,
  /// one log line and `premiumCard` instead. Reached only through the parental gate.
  void PremiumVersion();

  /// Letters, digits and '_' in two or more dot-separated parts, each starting with a letter:
  /// nothing that would change what a URI asks for.
  static bool IsPackageName(std::string_view id);
  /// Loads the grown-ups' corner, "GrownUps". Reached only through the parental gate.
  void GrownUpsCorner();
};

}  // namespace ss
