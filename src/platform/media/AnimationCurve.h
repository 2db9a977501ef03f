#pragma once
// A curve of keys (time, value), evaluated linearly between keys and held flat beyond the ends.
#include <vector>

namespace ss {

class AnimationCurve {
 public:
  struct Key {
    float time;
    float value;
  };
  AnimationCurve() = default;
  /// Keys in increasing time order.
  AnimationCurve(std::initializer_list<Key> keys) : keys_(keys) {}

  float Evaluate(float time) const;
  /// Time of the last key; 0 for an empty curve.
  float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace ss
