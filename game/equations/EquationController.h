#pragma once
// The equation board: keeps the equation the player is building (first operand, second operand,
// answer), shows it, computes the right answer and judges the player's. The equation state is
// static (one per program) so bubble groups and the round controller read it without a board.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "equations/Judgement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class TextLabel;

class EquationController : public Component {
 public:
  // The equation state. Texts are decimal integers, absent until chosen.
  static inline bool answerTime = false;  ///< both operands chosen, the answer is awaited
  static inline std::optional<std::string> firstNumber;
  static inline std::optional<std::string> secondNumber;
  static inline std::optional<std::string> answer;  ///< present only while being judged
  static inline int calculateAnswer = 0;             ///< right answer of the current equation

  /// Empties the equation (round start, after a judgement). `calculateAnswer` keeps its value.
  static void ClearEquation();
  /// An equation is pending when its first number is chosen and its answer is not.
  static bool Pending() { return firstNumber.has_value() && !answer.has_value(); }

  // Set where the scene is built.
  Ref<TextLabel> slotOne, slotTwo, slotThree, operation;
  Ref<GameObject> player;
  /// Called after each judged answer, once its points and feedback are given and before the
  /// equation is cleared or the round ends. Watchers only look; they never change the board.
  std::vector<std::function<void(const Judgement&)>> judged;
  /// Called when a group offering the answers leaves the view untouched (the sum stays and new
  /// answers come): `given` 0 and `correct` false, but it is no answer, so it goes to these
  /// watchers and not to `judged`.
  std::vector<std::function<void(const Judgement&)>> letPass;
  /// Set by the touched bubble just before it hands its number over; taken by the next answer.
  AnswerTiming touchTiming;

  /// Takes the number of a touched bubble into the next empty slot; the third one is judged.
  void SetNumbers(int input);
  /// Writes the operator symbol of the chosen operation.
  void SetVariables();
  void Calculation();
  void CheckAnswer(int chosenAnswer);
  /// The answers went by untouched: tells the `letPass` watchers while both numbers are chosen.
  void LetPass();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine Delay(float delay);
  static constexpr float kDotSignScale = 1.5f;
  bool correct_ = false;
  bool dotsEnlarged_ = false;  ///< the sign's label is drawn kDotSignScale larger
  double firstAt_ = 0;  ///< game time when the first number was taken
};

}  // namespace ss
