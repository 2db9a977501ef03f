#pragma once
// What the board decided about one answer, handed to whoever watches the board (the correction
// card, the answer record). Filled in before the equation is cleared.
namespace ss {

struct Judgement {
  int first = 0;    ///< first operand
  int second = 0;   ///< second operand
  int given = 0;    ///< the answer the player chose
  int right = 0;    ///< the true result
  bool correct = false;
  float seconds = 0;  ///< game time from the first number to the answer
};

}  // namespace ss
