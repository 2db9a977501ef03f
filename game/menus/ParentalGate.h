#pragma once
// A grown-ups-only door in front of anything that leaves the game or changes how it plays: a
// question of grown-up arithmetic ("What is 30% of 41 270?"), answered with five digits and OK
// on a keypad (or typed). Reading it does not tell a child the answer, and sums within a primary
// school's reach do not solve it.
//
// Guessing does not pay: the answers spread over the five-digit numbers (never more than about
// one question in 16 000 shares an answer, so typing one number again and again passes at most
// that often), a wrong answer draws a new question, and each miss makes the next question wait
// longer before it shows (the keys do nothing meanwhile). Random taps on the keypad pass far
// less often still.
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
  static constexpr int kDigits = 5;

  struct Question {
    int percent = 0;
    int of = 0;
    int Answer() const { return percent * of / 100; }
    std::string Text() const;   ///< in English, as the log has it
    std::string Shown() const;  ///< in the player's language, as the gate shows it
  };
  /// A question whose answer has exactly kDigits digits: a percentage from 20 to 90 in tens
  /// (never a half, a quarter or a tenth, which children meet early), then uniformly one of the
  /// amounts ending in 0 that give it such an answer.
  static Question Draw(Random& random);
  /// Seconds the question after `misses` wrong answers waits before it shows: none before the
  /// first miss, then 1 s doubling with each one, up to kLongestWait.
  static double WaitAfter(int misses);
  static constexpr double kLongestWait = 30;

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
  /// Wrong answers since the screen was built (closing the gate does not start them afresh).
  int Misses() const { return misses_; }
  /// Whether the question waits after a miss; the keys do nothing until it shows.
  bool Waiting() const;

 protected:
  void OnFrame() override;

 private:
  void Ask();
  void ShowQuestion();
  std::string Entered() const;
  std::function<void()> then_;
  Question asked_;
  int misses_ = 0;
  double showAt_ = 0;  ///< game time the question shows at
  bool shown_ = false;
};

}  // namespace ss
