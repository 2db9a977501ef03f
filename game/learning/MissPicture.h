#pragma once
// A small picture of why a sum comes out as it does, for the card after a miss, worked out
// apart from its drawing (positions in the picture's own units, its centre at the origin, y up):
//   + and − up to 20: dots in rows of ten, a gap after each five; the first number's dots, then
//     the second's in another colour for +, or the second's taken away (pale) for −;
//   + and − beyond 20: a number line from 0 past the larger number, with a jump from the first
//     number to the answer;
//   ×: an array, a line of dots per first number, as many dots in each as the second;
//   ÷: the same array split into groups, the divisor's lines of the answer's dots, a gap between
//     the groups (lines go across or down, whichever draws the dots bigger).
// and the related fact: 7 + 5 = 12 beside 12 − 5 = 7, 12 ÷ 4 = 3 beside 3 × 4 = 12.
#include <string>
#include <vector>

#include "learning/Operation.h"
#include "platform/core/Vec.h"

namespace ss {

struct MissPicture {
  enum class Kind { Dots, NumberLine, Array, Groups };
  struct Dot {
    Vec2 at;
    int part = 0;        ///< 0: the first number's (or a group's, alternating 0 and 1), 1: the second's
    bool takenAway = false;
  };
  struct Tick {
    float x;
    int value;
    bool labelled;  ///< 0, the start and the end of the jump carry their numbers
    int row = 0;    ///< of its number under the line: 1 a row lower, clear of a close neighbour's
    bool answer = false;
  };

  Kind kind = Kind::Dots;
  std::vector<Dot> dots;
  float dotSize = 0;  ///< each dot's diameter
  // The number line: a line from `lineFrom` to `lineTo` (x) at height 0, ticks under it, a jump
  // from `jumpFrom` to `jumpTo` above it.
  float lineFrom = 0, lineTo = 0, jumpFrom = 0, jumpTo = 0;
  std::vector<Tick> ticks;
  std::string jumpText;  ///< "+5" or "−5", over the jump
  std::string relatedFact;
  Vec2 extent;  ///< width and height of everything drawn (labels outside it are no more than 0.4 units high)

  /// The picture of `first op second = right` inside a box of `box` units.
  static MissPicture Of(Operation op, int first, int second, int right, Vec2 box);
};

}  // namespace ss
