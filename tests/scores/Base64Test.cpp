/*
 * Checks Base64 encoding and strict decoding: known pairs both ways, round trips over growing
 * lengths, malformed texts that must give no value, and stray low bits in a last group.
 */
#include "scores/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
  }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
  // The step is 1 up to n = 7, then grows with n, so short lengths are tried one by one and long
  // ones sampled.
  for (std::size_t n = 0; n <= all.size(); n += 1 + n / 8) {
    const std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    const std::string text = Base64::Encode(part);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(Base64::Decode(text), part) << n;
  }
  // The six-bit values are 62, 63 and 60, which pins '+' and '/'.
  EXPECT_EQ(Base64::Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RefusesWhatIsNotAPaddedEncoding) {
  for (const char* bad : {"A", "AQ=", "AQ", "AQ==AQ==", "A===", "====", "=AQ=", "AQ=A", "A?==", " AQ==", "AQ==\n",
                          "AQ-_", "Aw==|"}) {
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
  }
  // The explicit length keeps the zero byte in the text; without it the string would end at "AQ".
  EXPECT_FALSE(Base64::Decode(std::string("AQ\0=", 4)).has_value());
}

TEST(Base64, IgnoresUnusedLowBitsOfTheLastGroup) {
  // Other encoders may leave them set; the bytes are still plain.
  EXPECT_EQ(Base64::Decode("AR=="), std::vector<std::uint8_t>{0x01});
  // F is 000101: its top four bits finish the second byte and the low 01 is dropped.
  EXPECT_EQ(Base64::Decode("AQF="), (std::vector<std::uint8_t>{0x01, 0x01}));
}

}  // namespace
}  // namespace ss
