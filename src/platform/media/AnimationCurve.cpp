/*
 * Scans the keys in time order for the first at or past the requested time and blends towards it
 * from its predecessor.
 */
#include "platform/media/AnimationCurve.h"

namespace ss {

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      // Keys (0, 2) and (4, 10) at time 1 give 4.
      return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return keys_.back().value;
}

}  // namespace ss
