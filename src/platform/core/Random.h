#pragma once
// Seeded random numbers with our own mapping, so a seed gives the same sequence on every standard
// library (xoshiro128** seeded through splitmix64).
#include <cstdint>

namespace ss {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();

  /// Uniform integer from `a` inclusive to `b` exclusive. Reversed bounds (b < a) mirror the
  /// range: the draw comes from (b, a], so Range(0, -1) is always 0. Equal bounds give `a`.
  int Range(int a, int b);
  /// Uniform float from `a` to `b`, both ends included.
  float Range(float a, float b);
  /// Uniform float in [0, 1].
  float Value();

 private:
  std::uint32_t s_[4];
};

/// Rounds to the nearest integer, halves to the even neighbour (59.8 -> 60, 2.5 -> 2, 3.5 -> 4).
int RoundToInt(float value);

}  // namespace ss
