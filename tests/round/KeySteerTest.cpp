// Steering the brush without a pointer, in the real round: keys or a stick held, at the speed a
// pointer steers it, along its lane and no further than the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "presentation/KeySteer.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Lane : test::RoundFixture {
  Lane() {
    WithoutEnemies();
    t.Step(1, kFrame);
    start = Player().localPosition;
  }
  Input& In() { return t.engine->GetInput(); }
  float X() { return Player().localPosition.x; }
  /// The lane's end: the view's half width less the brush's.
  float End() { return Camera().Get<ss::Camera>()->HalfWidth() - 0.5f; }
  Vec3 start;
};

TEST(KeySteering, HeldSteeringRunsUpToTheTopSpeedTimesTheAmountAndKeepsToTheLane) {
  struct Case {
    float held;
    float speed;  // units a second once run up
  };
  for (const Case c : {Case{1, 20}, Case{-1, -20}, Case{0.5f, 10}, Case{-0.25f, -5}}) {
    SCOPED_TRACE(c.held);
    Lane l;
    const float side = c.held > 0 ? 1.0f : -1.0f;
    l.In().SetSteering(-side);  // from the other end, so that there is room to run up
    l.t.StepFor(1, kFrame);
    EXPECT_NEAR(l.X(), -side * l.End(), 1e-5f) << "at the lane's end, the whole brush in view";
    EXPECT_EQ(l.Player().Get<KeySteer>()->Speed(), 0) << "standing at the end";
    l.In().SetSteering(c.held);
    float before = l.X();
    l.t.Step(1, kFrame);
    EXPECT_NEAR(l.X() - before, side * 80 * kFrame * kFrame, 1e-4f) << "the first frame: one step of the run-up";
    l.t.StepFor(0.3f, kFrame);
    before = l.X();
    l.t.Step(1, kFrame);
    EXPECT_NEAR(l.X() - before, c.speed * kFrame, 1e-4f) << "run up, at the top speed times the amount held";
    l.t.StepFor(1, kFrame);
    EXPECT_NEAR(l.X(), side * l.End(), 1e-5f) << "stopped at the other end";
    EXPECT_EQ(l.Player().localPosition.y, l.start.y) << "the lane's height never changes";
    EXPECT_EQ(l.Player().localPosition.z, l.start.z);
  }
}

TEST(KeySteering, ATapNudgesLettingGoStopsAtOnceAndTurningRoundRunsUpAgain) {
  Lane l;
  l.In().SetSteering(1);
  l.t.StepFor(0.1f, kFrame);
  l.In().SetSteering(0);
  l.t.Step(1, kFrame);
  const float nudged = l.X() - l.start.x;
  EXPECT_GT(nudged, 0.2f);
  EXPECT_LT(nudged, 0.6f) << "a tap of a tenth of a second moves less than a third of a bucket";
  l.t.StepFor(1, kFrame);
  EXPECT_EQ(l.X() - l.start.x, nudged) << "stopped where it was let go";

  l.In().SetSteering(1);
  l.t.StepFor(0.1f, kFrame);
  const float right = l.X();
  ASSERT_LT(right, l.End() - 0.5f) << "turning round mid-lane";
  l.In().SetSteering(-1);
  l.t.Step(1, kFrame);
  EXPECT_NEAR(l.X() - right, -80 * kFrame * kFrame, 1e-4f) << "the other way from standing";
}

TEST(KeySteering, SteeringEndsAMouseHoveringSoItNoLongerPullsTheBrushBack) {
  Lane l;
  Camera& cam = *l.Camera().Get<ss::Camera>();
  l.In().PointerMove(cam.WorldToScreen(l.Player().Position() + Vec3{-1.5f, 0, 0}));
  l.t.StepFor(0.5f, kFrame);
  EXPECT_NEAR(l.X(), l.start.x - 1.5f, 1e-3f) << "the hovering mouse steers";
  l.In().SetSteering(1);
  l.t.StepFor(0.2f, kFrame);
  l.In().SetSteering(0);
  const float left = l.X();
  l.t.StepFor(0.5f, kFrame);
  EXPECT_GT(left, l.start.x - 1.5f + 0.5f);
  EXPECT_EQ(l.X(), left) << "the resting mouse pulls it back no more";
}

}  // namespace
}  // namespace ss
