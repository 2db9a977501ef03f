#pragma once
// The operation screen: offers the operations the chosen grade allows, records the choice,
// counts the round towards the interstitial advert and starts it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class GameObject;

class OperationChooser : public Component {
 public:
  Ref<GameObject> multiplyButton;  ///< starts hidden; shown when the grade allows multiplication
  Ref<GameObject> divideButton;    ///< starts hidden; shown when the grade allows division

  /// Each sets only its own operation flag, then ProceedToGame.
  void ChooseAddition();
  void ChooseSubtraction();
  void ChooseMultiplication();
  void ChooseDivision();
  /// Click, add 1 to `Globals.counter`, load "SampleScene".
  void ProceedToGame();

 protected:
  /// Shows the buttons the grade allows; hides nothing.
  void OnCreate() override;
};

}  // namespace ss
