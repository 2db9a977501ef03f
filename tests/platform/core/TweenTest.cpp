/*
 * Checks the exponential ease-out on colours, first as a plain function, then through a tween that
 * runs in the engine and hands each colour to a component by method name.
 */
#include <gtest/gtest.h>

#include "platform/tween/ValueTween.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

TEST(Tween, EaseOutFromWhiteToRed) {
  const Color white = Color::White(), red = Color::Red();
  const Color at01 = EaseOutExpo(white, red, 0.1f);
  EXPECT_FLOAT_EQ(at01.r, 1);
  EXPECT_NEAR(at01.g, 0.5f, 1e-6);
  EXPECT_NEAR(at01.b, 0.5f, 1e-6);
  // The distance left is 2^(-10t): half of it at 0.1, and 2^-5 = 0.03125 at 0.5.
  EXPECT_NEAR(EaseOutExpo(white, red, 0.5f).g, 0.03125f, 1e-6);
}

class Receiver : public Component, public ColorReceiver {
 public:
  std::vector<Color> seen;
  bool ReceiveColor(std::string_view method, Color c) override {
    if (method != "OnColorUpdated") return false;
    seen.push_back(c);
    return true;
  }
};

TEST(Tween, DeliversEveryFrameByNameAndEndsOnExactlyTheTargetColour) {
  test::TestEngine t;
  Receiver* r = nullptr;
  t.Run([&](Scene& s) { r = &s.CreateObject("o").Add<Receiver>(); });
  ValueTween& tween = ValueTween::Start(r->Object(), {{"from", Color::White()},
                                                       {"to", Color{0.2f, 0.4f, 0.6f, 1}},
                                                       {"time", 0.5f},
                                                       {"onupdate", std::string("OnColorUpdated")}});
  // Twice the tween's time, so it is surely over.
  t.StepFor(1);
  EXPECT_TRUE(tween.Finished());
  // 30 colours in 0.5 s make 60 a second.
  ASSERT_GE(r->seen.size(), 30u);
  EXPECT_EQ(r->seen.back(), (Color{0.2f, 0.4f, 0.6f, 1}));
  for (std::size_t i = 1; i + 1 < r->seen.size(); ++i) EXPECT_LE(r->seen[i].g, r->seen[i - 1].g);
}

}  // namespace
}  // namespace ss
