#pragma once
// A grown-ups-only door in front of anything that leaves the game or changes how it plays: a
// question of grown-up arithmetic ("What is 30% of 700?"), answered with three digits and OK on
// a keypad (or typed). Reading it does not tell a child the answer, and sums within a primary
// school's reach do not solve it. A wrong answer draws a new question, so random tapping gets one
// go per question: three right digits out of ten, then OK, before a wrong OK or the close
// button, which is far below one pass in a thousand.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class GameObject;
class InputField;
class Random;
class TextLabel;

class ParentalGate : public Component {
 public:
  static constexpr int kDigits = 3;

  struct Question {
    int percent = 0;
    int of = 0;
    int Answer() const { return percent * of / 100; }
    std::string Text() const;   ///< in English, as the log has it
    std::string Shown() const;  ///< in the player's language, as the gate shows it
  };
  /// A question whose answer has exactly kDigits digits; never a half, a quarter or a tenth,
  /// which children meet early.
  static Question Draw(Random& random);

  Ref<GameObject> panel;      ///< the gate's layer; inactive while the gate is closed
  Ref<TextLabel> question;    ///< shows the question
  Ref<TextLabel> hint;        ///< the line above it: who answers, or that a new question came
  Ref<InputField> answer;     ///< the digits so far; takes typed digits too

  /// Opens the gate on a fresh question; `then` runs once, after the gate has closed, when the
  /// question is answered right. Closing the gate drops it.
  void Open(std::function<void()> then);
  void Close();
  bool IsOpen() const;

  /// The keypad: a digit (beyond kDigits it is ignored), the erase key and OK.
  void Key(int digit);
  void Erase();
  void Submit();

  const Question& Asked() const { return asked_; }
  /// Wrong answers since the gate opened.
  int Misses() const { return misses_; }

 protected:
  void OnFrame() override;

 private:
  void Ask();
  std::string Entered() const;
  std::function<void()> then_;
  Question asked_;
  int misses_ = 0;
};

}  // namespace ss
