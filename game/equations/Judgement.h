#pragma once
// What the board decided about one answer, handed to whoever watches the board (the correction
// card, the answer record). Filled in before the equation is cleared.
namespace ss {

/// How the answer group's time splits: seconds from the group being in reach to the touch, and
/// the brush's least travel time within them. Negative: not measured.
struct AnswerTiming {
  float sinceReach = -1;
  float travel = -1;
};

struct Judgement {
  int first = 0;    ///< first operand
  int second = 0;   ///< second operand
  int given = 0;    ///< the answer the player chose
  int right = 0;    ///< the true result
  bool correct = false;
  float seconds = 0;  ///< game time from the first number to the answer
  /// From the answer group in reach to the touch, less the travel: the time spent recalling.
  /// Negative when not measured (the answer did not come from a touched group).
  float thinkSeconds = -1;
  float travelSeconds = -1;  ///< the brush's least travel time; negative when not measured
};

}  // namespace ss
