// Fast bodies against thin targets at a low frame rate: whatever the phase of the frames relative
// to the target, the pass reports exactly one contact, and a near miss reports none.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Touches.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using test::AddBox;
using test::AddCircle;
using test::Trace;

constexpr float kDt = 0.05f;  // 20 frames per second
constexpr float kSpeed = 16;  // 0.8 units per frame: more than the 0.5 target plus the 0.2 bullet

struct Case {
  const char* name;
  bool boxBullet;     ///< a 0.2 square turned 30 degrees instead of a 0.1 circle
  bool boxTarget;     ///< a 0.5 square instead of a 0.5 wide circle
  float targetTurn;   ///< degrees
  float pathAngle;    ///< degrees from the x axis
  float sideways;     ///< distance of the path from the target's centre
  float targetSpeed;  ///< towards the bullet, along the path
  int hits;
};

TEST(Tunnelling, AFastBulletNeverPassesThroughAThinTargetUnseen) {
  const Case cases[] = {
      {"head on into a box", false, true, 0, 0, 0, 0, 1},
      {"head on into a circle", false, false, 0, 0, 0, 0, 1},
      {"at 45 degrees into a box", false, true, 0, 45, 0, 0, 1},
      {"at 45 degrees into a turned box", false, true, 45, 45, 0, 0, 1},
      {"grazing the box edge", false, true, 0, 0, 0.34f, 0, 1},
      {"just past the box edge", false, true, 0, 0, 0.36f, 0, 0},
      // Diagonally an upright 0.5 square reaches 0.354 from its centre, plus the 0.1 radius.
      {"grazing the box corner at 45 degrees", false, true, 0, 45, 0.44f, 0, 1},
      {"just past the box corner at 45 degrees", false, true, 0, 45, 0.47f, 0, 0},
      {"grazing the circle", false, false, 0, 30, 0.34f, 0, 1},
      {"just past the circle", false, false, 0, 30, 0.36f, 0, 0},
      {"a square bullet into a box", true, true, 0, 0, 0, 0, 1},
      {"a square bullet at 45 degrees into a circle", true, false, 0, 45, 0, 0, 1},
      {"both moving, head on", false, true, 0, 0, 0, 10, 1},
      {"both moving, at 45 degrees", false, false, 0, 45, 0, 10, 1},
  };
  constexpr int kPhases = 16;
  for (const Case& c : cases) {
    const float a = c.pathAngle * std::numbers::pi_v<float> / 180;
    const Vec2 along{std::cos(a), std::sin(a)}, side{-along.y, along.x};
    for (int phase = 0; phase < kPhases; ++phase) {
      // The start slides over one frame's travel, so every alignment of frames and target occurs.
      const float start = -3 - kSpeed * kDt * phase / kPhases;
      test::TestEngine t;
      Trace trace;
      GameObject* bullet = nullptr;
      t.Run([&](Scene& s) {
        bullet = &s.CreateObject("bullet");
        const Vec2 at = along * start + side * c.sideways;
        bullet->localPosition = {at.x, at.y, 0};
        bullet->Add<test::Touches>(&trace);
        bullet->Add<Body>().velocity = along * kSpeed;
        if (c.boxBullet) {
          bullet->localRotation = 30;
          AddBox(*bullet, {0.2f, 0.2f});
        } else {
          AddCircle(*bullet, 0.1f);
        }
        GameObject& target = s.CreateObject("target");
        target.localRotation = c.targetTurn;
        target.Add<test::Touches>(&trace);
        target.Add<Body>().velocity = along * -c.targetSpeed;
        if (c.boxTarget)
          AddBox(target, {0.5f, 0.5f});
        else
          AddCircle(target, 0.25f);
      });
      for (int frame = 0; frame < 20; ++frame) t.Step(1, kDt);
      const Vec2 end = bullet->Position().XY();
      ASSERT_GT(end.x * along.x + end.y * along.y, 1) << c.name << ": the bullet ends past the target";
      const Trace expected = c.hits ? Trace{"bullet>target contact", "target>bullet contact"} : Trace{};
      EXPECT_EQ(trace, expected) << c.name << ", phase " << phase;
    }
  }
}

}  // namespace
}  // namespace ss
