/*
 * Expands a 64-bit seed into four 32-bit words and derives the random numbers from them. NextU32
 * advances that state; Value and both Range overloads map its output, so they all draw from one
 * shared sequence.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace ss {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must be 1 to 31, since a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // Adding 1 swaps which end is excluded: Range(0, -1) becomes Range(0, 1), which gives 0.
  if (b < a) return Range(b + 1, a + 1);
  // Lemire's multiply-and-reject: unbiased, and defined by integer arithmetic alone.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // The high half is the offset from a: with span 6, a draw of 0xC0000000 gives 4.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: 4 for span 6, so low halves 0 to 3 are drawn again.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  const float u = Value();
  // Returns b itself, as rounding in the formula could miss it.
  return u >= 1.0f ? b : a + (b - a) * u;
}

int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace ss
