// Text from outside, echoed in a message: one line, nothing a terminal acts on, cut to a length.
#include "platform/core/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace ss {
namespace {

TEST(core_Printable, EchoedTextIsEscapedCutAndOnOneLine) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Mia", "Mia"},
      {"Zoë 😀", "Zoë 😀"},
      {"a\nb\rc\td\\e", "a\\nb\\rc\\td\\\\e"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"\x7f\xc2\x85", "\\x7F\\u{0085}"},                          // DEL and a C1 next line
      {"abc\xe2\x80\xaegnp.exe", "abc\\u{202E}gnp.exe"},          // a right-to-left override
      {"\xff\xc3(\xed\xa0\x80", "\\xFF\\xC3(\\xED\\xA0\\x80"},     // bytes that are not UTF-8
      {std::string(1, '\0') + "x", "\\x00x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
  EXPECT_EQ(Printable(std::string(10000, 'x')), std::string(60, 'x') + "...");
  EXPECT_EQ(Printable(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(Printable(std::string(5000, '\n'), 4), "\\n\\n\\n\\n...");
}

}  // namespace
}  // namespace ss
