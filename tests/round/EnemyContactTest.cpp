// What an enemy does when a bullet or the character reaches it, in the real round scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "equations/EquationController.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "presentation/Paints.h"
#include "round/EnemyController.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// The tests bring an eraser into contact with a bullet or the character in the running round and
// check what that does to score, clock, sounds and scene objects. For bullets, ShootOneEnemy steps
// until the target is gone and returns a Hit with the values on both sides of that last frame and
// handles to what was left behind. The tests then step on with those handles to time how long each
// object stays. A Hit whose splat handle is empty means no shot landed, so callers assert it
// before using the rest.
constexpr double kFrame = 1.0 / 60;

// Handles stay empty when the object was not found, and the score and time pairs span only the
// frame in which the enemy went.
struct Hit {
  Ref<GameObject> bullet;
  Ref<GameObject> splat;
  Ref<GameObject> sec;
  int scoreBefore = 0, scoreAfter = 0;
  float timeBefore = 0, timeAfter = 0;
};

// Puts an enemy that stands still (x = 0) in the line of fire and steps until it is shot.
Hit ShootOneEnemy(test::RoundFixture& f, float aboveCamera = 1.0f) {
  GameObject& enemy = f.SpawnEraser({0, f.Camera().Position().y + aboveCamera, 0});
  const Ref<GameObject> target = enemy.Handle();
  GameObject& bullets = *f.Named("Bullets").front();
  Hit h;
  // Gives up after 120 frames, about two seconds, so a missed enemy yields a Hit without a splat
  // instead of an endless loop.
  for (int frame = 0; frame < 120 && target.Get(); ++frame) {
    // The bullets are listed before the step, so the one that hits is still known even if the step
    // takes it out of its parent.
    std::vector<Ref<GameObject>> flying;
    for (std::size_t i = 0; i < bullets.ChildCount(); ++i) flying.push_back(bullets.Child(i).Handle());
    // Overwritten every frame: what remains is the state just before the hit, free of anything
    // that changed the score or clock earlier.
    h.scoreBefore = GameController::score;
    h.timeBefore = f.Round().currentTime;
    f.t.Step();
    if (target.Get()) continue;
    h.scoreAfter = GameController::score;
    h.timeAfter = f.Round().currentTime;
    if (auto s = f.Named("Splat"); !s.empty()) h.splat = s.front()->Handle();
    if (auto s = f.Named("Sec"); !s.empty()) h.sec = s.front()->Handle();
    // The bullet that hit is recognised by standing exactly where the splat was placed; a splat
    // set even slightly apart would leave this handle empty.
    for (auto& b : flying)
      if (b.Get() && h.splat.Get() && b->Position() == h.splat->Position()) h.bullet = b;
  }
  return h;
}

TEST(EnemyContact, ABulletScoresAddsTimeAndLeavesPaintAndARewardThatGoAway) {
  struct Case {
    int paint;
    Sprite bullet;
    Sprite splat;
    Color tint;
  };
  // Paint 8 has rainbow sprites of its own and a white tint. The other paints use a differently
  // painted bullet sprite, but one plain splat sprite coloured by its tint.
  const Case cases[] = {
      {8, {"bullet_rainbow", ""}, {"splat_rainbow", ""}, Color::White()},
      {3, {"bullet", PaintString(3)}, {"splat", ""}, PaintColor(3)},
      {0, {"bullet", PaintString(0)}, {"splat", ""}, PaintColor(0)},
      {6, {"bullet", PaintString(6)}, {"splat", ""}, PaintColor(6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("paint " + std::to_string(c.paint));
    test::RoundFixture f(c.paint);
    f.t.Step();
    GameController::score = 4;
    const Hit h = ShootOneEnemy(f);
    ASSERT_TRUE(h.splat.Get()) << "the enemy was never shot";
    ASSERT_TRUE(h.bullet.Get()) << "the splat is not where a bullet is";
    EXPECT_EQ(h.scoreAfter, h.scoreBefore + 1);
    EXPECT_NEAR(h.timeAfter - h.timeBefore, 0.8f, 1e-4f);

    auto* sound = h.bullet->Get<AudioSource>();
    EXPECT_EQ(sound->PlayCount(), 1);
    EXPECT_EQ(sound->LastClip(), "hit");
    EXPECT_EQ(h.bullet->Get<SpriteDisplay>()->sprite, c.bullet);

    const SpriteDisplay& paint = *h.splat->Get<SpriteDisplay>();
    EXPECT_EQ(paint.sprite, c.splat);
    EXPECT_EQ(paint.tint, c.tint);
    const Vec3 b = h.bullet->Position();
    ASSERT_TRUE(h.sec.Get());
    const Vec3 s = h.sec->Position();
    EXPECT_EQ(s.x, b.x);
    EXPECT_FLOAT_EQ(s.y, b.y + 1);

    // The bullet lingers 0.1 s, the reward 0.75 s (counted from the hit's frame).
    const double bulletGone = f.SecondsUntilGone(h.bullet, 1);
    EXPECT_GE(bulletGone, 0.1 - 1e-6);
    EXPECT_LT(bulletGone, 0.1 + kFrame);
    // The first wait has already moved the clock on, so it is added: 0.1 s for the bullet and 0.65
    // s more make 0.75 s. A wait that hits its limit returns -1 and fails the lower bound.
    const double secGone = bulletGone + f.SecondsUntilGone(h.sec, 1);
    EXPECT_GE(secGone, 0.75 - 1e-6);
    EXPECT_LT(secGone, 0.75 + kFrame);
    EXPECT_TRUE(h.splat.Get()) << "the splat stays a while after the reward";
  }
}

TEST(EnemyContact, ShotsKeepCountingInTheEndingPhaseWithoutReopeningTheRound) {
  test::RoundFixture f(8, 5, 1);
  f.scene().Remove(f.Spawner().Object());  // only our own enemy
  f.t.Step();
  auto* board = f.Camera().Get<EquationController>();
  // One number leaves a sum unfinished, which keeps the round scene open after its one second has
  // run out.
  board->SetNumbers(4);
  f.t.StepFor(1.1f);
  ASSERT_TRUE(f.Round().endingTimer);
  // With the clock at exactly 0 here, the 0.8 read after the shot can only be the reward.
  ASSERT_EQ(f.Round().currentTime, 0);
  const Hit h = ShootOneEnemy(f);
  ASSERT_TRUE(h.splat.Get());
  EXPECT_EQ(h.scoreAfter, h.scoreBefore + 1);
  EXPECT_FLOAT_EQ(f.Round().currentTime, 0.8f);
  f.t.StepFor(1.5f);
  EXPECT_EQ(f.scene().Name(), "SampleScene") << "still waiting for the pending answer";
  // Completes the pending sum as 4 + 5 = 9, after which the end screen has 0.55 s to appear.
  board->SetNumbers(5);
  board->SetNumbers(9);
  f.t.StepFor(0.55f);
  EXPECT_EQ(f.scene().Name(), "EndScoreScreen");
}

TEST(EnemyContact, ReachingTheCharacterHurtsAndCostsThreePointsNeverBelowZero) {
  struct Case {
    int before, after;
  };
  // The last two cases cover the floor: 2 - 3 would be -1, but the score stops at 0.
  for (const Case c : {Case{5, 2}, Case{3, 0}, Case{2, 0}, Case{0, 0}}) {
    SCOPED_TRACE("score " + std::to_string(c.before));
    test::RoundFixture f;
    f.t.Step();
    GameObject& player = f.Player();
    GameController::score = c.before;
    const float time = f.Round().currentTime;
    // Just below the brush, standing still: it touches the character at its first step.
    const Ref<GameObject> enemy = f.SpawnEraser(player.Position() + Vec3{0, -0.6f, 0}).Handle();
    f.t.Step();
    EXPECT_FALSE(enemy.Get()) << "removed in the frame of the touch";
    EXPECT_EQ(GameController::score, c.after);
    // The score is checked right after the touch, its label only after one more step.
    f.t.Step();
    EXPECT_EQ(f.Round().scoreDisplay->text, std::to_string(c.after));

    // The face is found by position, as the last child but one, so a change in the order of the
    // character's children breaks this lookup.
    GameObject& face = player.Child(player.ChildCount() - 2);
    EXPECT_EQ(face.Get<SpriteDisplay>()->sprite.asset, "face_pain");
    EXPECT_EQ(player.Get<AudioSource>()->LastClip(), "bonk");
    EXPECT_EQ(player.Get<Animator>()->LastTrigger(), "Hit");
    EXPECT_EQ(f.Round().timeDisplay->Object().Get<Animator>()->LastTrigger(), "Hit") << "the timer flashes";
    // Exact equality across two frames also relies on the clock value not ticking down between
    // them.
    EXPECT_EQ(f.Round().currentTime, time) << "a hit costs no time";
    EXPECT_TRUE(f.Named("Splat").empty());
  }
}

}  // namespace
}  // namespace ss
