/*
 * Answers sums from a memory keyed by a fact's two operands. Ask finds the fact through Of, fades
 * it for the days passed, rolls for recall, then updates what later calls find.
 */
#include "autoplay/SimulatedChild.h"

#include <cmath>

namespace ss {

SimulatedChild::Memory& SimulatedChild::Of(const Fact& f) {
  Memory& m = memory_[{f.first, f.second}];
  if (m.strength < 0) m.strength = random_.Range(0.0f, kStartMax);
  return m;
}

// An unasked fact reads as 0, and fading since the last Ask is not yet taken off.
float SimulatedChild::Strength(const Fact& f) const {
  const auto it = memory_.find({f.first, f.second});
  return it == memory_.end() ? 0 : it->second.strength;
}

SimulatedChild::Answer SimulatedChild::Ask(const Fact& f, int day) {
  Memory& m = Of(f);
  // Strength 0.5 after 2 days is multiplied by exp(-2 / 17), leaving about 0.44; the same day
  // fades nothing.
  if (m.seenDay >= 0 && day > m.seenDay)
    m.strength *= std::exp(-static_cast<float>(day - m.seenDay) / (kFadeDays + kHold * m.strength));
  m.seenDay = day;
  Answer a;
  if (random_.Value() < m.strength) {
    a.right = true;
    a.thinkSeconds = kQuick + kSlow * (1 - m.strength);
    float gain = m.recalledDay >= 0 && day == m.recalledDay ? kMassed : kSpaced;
    if (m.corrected) gain += kCorrected;
    m.strength += gain * (1 - m.strength);
    m.recalledDay = day;
    m.corrected = false;
  } else {
    a.right = random_.Range(0, 3) == 0;
    a.thinkSeconds = kGuess + random_.Range(0.0f, 3.0f);
    m.corrected = !a.right;
    if (!a.right) m.strength += kShown * (1 - m.strength);
  }
  return a;
}

}  // namespace ss
