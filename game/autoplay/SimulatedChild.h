#pragma once
// A simulated child's memory of the facts, for the learning benchmark and the practice plan's
// tests: a small model stated in full here, not tuned to any way of choosing sums.
//
// Each fact has a recall strength s from 0 to 1 (at first drawn evenly from 0 to kStartMax: the
// child has met some facts before). Time lets it fade: on a fact's first sight on a later day,
// s *= exp(-days / (kFadeDays + kHold * s)) (strong memories fade slowly). Asked, the child
// recalls it with chance s, in kQuick + kSlow * (1 - s) seconds of thinking; otherwise it
// guesses one of the three buckets (right one time in three) after kGuess to kGuess + 3 s. A
// fact recalled on a later day than it was last recalled (a spaced retrieval) gains
// kSpaced * (1 - s); one recalled again the same day gains kMassed * (1 - s); one recalled
// right after it was missed and corrected gains kCorrected * (1 - s) more. A miss is corrected
// (the card shows the true sum), and seeing it gains kShown * (1 - s).
#include <cstdint>
#include <map>
#include <utility>

#include "learning/Facts.h"
#include "platform/core/Random.h"

namespace ss {

class SimulatedChild {
 public:
  static constexpr float kStartMax = 0.5f;
  static constexpr float kFadeDays = 2.0f, kHold = 30.0f;
  static constexpr float kQuick = 0.8f, kSlow = 4.0f, kGuess = 2.5f;
  static constexpr float kSpaced = 0.3f, kMassed = 0.05f, kCorrected = 0.15f, kShown = 0.1f;

  struct Answer {
    bool right = false;
    float thinkSeconds = 0;
  };

  explicit SimulatedChild(std::uint64_t seed) : random_(seed ^ 0xc41dULL) {}

  /// The child's answer to `f` on `day` (whole days from any start), and what it learns by it.
  Answer Ask(const Fact& f, int day);
  float Strength(const Fact& f) const;

 private:
  struct Memory {
    float strength = -1;  ///< negative: not drawn yet
    int seenDay = -1;     ///< the last day it was asked
    int recalledDay = -1;
    bool corrected = false;
  };
  Memory& Of(const Fact& f);
  Random random_;
  std::map<std::pair<int, int>, Memory> memory_;
};

}  // namespace ss
