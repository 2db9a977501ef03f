/*
 * Pins down the random generator's sequence and ranges, the rounding of halves, and the length
 * limits on UTF-8 text counted in UTF-16 units. Integer draws leave out the upper bound, while
 * float draws may reach both ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Utf.h"

namespace ss {
namespace {

TEST(Random, ASeedGivesThePinnedSequence) {
  // Our own generator and mapping: these values must not change with the standard library.
  Random r(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 10));
  EXPECT_EQ(ints, (std::vector<int>{4, 9, 0, 5, 6, 5, 6, 5}));
  EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), 0.661295056f);
}

TEST(Random, IntegerDrawsCoverTheirHalfOpenRangeOnly) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(2, 9));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
  // The documented answer for reversed bounds: (b, a], so (0, -1) is always 0.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Range(0, -1), 0);
  std::set<int> reversed;
  for (int i = 0; i < 500; ++i) reversed.insert(r.Range(3, 0));
  // With reversed bounds the first argument is included and the second is not, so 0 never comes
  // up.
  EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, FloatDrawsIncludeBothEnds) {
  Random r(3);
  // Starting at the opposite ends lets the first draw replace both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, RoundingTakesHalvesToTheEvenNeighbour) {
  // Rounding plain halves upwards would turn 2.5 into 3 and 0.5 into 1.
  const std::vector<std::pair<float, int>> cases{{59.8f, 60}, {0.4f, 0}, {0.5f, 0}, {1.5f, 2},
                                                 {2.5f, 2},   {-0.5f, 0}, {-1.5f, -2}, {-0.2f, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(Utf, TextIsLimitedInUtf16UnitsWithoutSplittingACharacter) {
  const std::string smile = "\xF0\x9F\x98\x80";  // outside the BMP: two units
  EXPECT_EQ(Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf16Length("\xC3\xA9" + smile), 3u);
  // The two letters and the two-unit character need 4 units, so a limit of 3 drops the character
  // whole.
  EXPECT_EQ(TruncateUtf16("ab" + smile, 3), "ab");
  EXPECT_EQ(TruncateUtf16("ab" + smile, 4), "ab" + smile);
  EXPECT_EQ(TruncateUtf16("a\xFF" "b", 5), "ab") << "invalid bytes are dropped";
  EXPECT_EQ(DropLastCharacter("a" + smile), "a");
  EXPECT_EQ(DropLastCharacter(""), "");
}

}  // namespace
}  // namespace ss
