#pragma once
// The grade screen: each grade button writes that grade's preset into the settings record and
// moves on to the operation screen.
#include "platform/core/Component.h"

namespace ss {

class GradeChooser : public Component {
 public:
  /// Click, write the grade's preset (lists emptied, then filled), load "OperationChoose".
  void Grade1();
  void Grade2();
  void Grade3();
  void Grade4();

 protected:
  /// Clears the previous pass's choices before any button is pressed: no operation chosen,
  /// neither multiplication nor division offered, the paint back to the rainbow.
  void OnStart() override;

 private:
  void Choose(int grade);
};

}  // namespace ss
