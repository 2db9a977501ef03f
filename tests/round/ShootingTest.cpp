// The character's firing, in the real round scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/media/AudioSource.h"
#include "platform/physics/Body.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Shot {
  Ref<GameObject> bullet;
  double at;
  Vec3 where;
  Vec3 muzzle;
  std::string tag;
};

TEST(Shooting, FivePaintDropsASecondFromTheMuzzleStraightUpFor16Units) {
  test::RoundFixture f;
  GameObject& player = f.Player();
  GameObject& bullets = *f.Named("Bullets").front();
  std::vector<Shot> shots;
  while (f.Now() < 2.05) {
    f.t.Step();
    for (std::size_t i = 0; i < bullets.ChildCount(); ++i) {
      GameObject& b = bullets.Child(i);
      bool known = false;
      for (const Shot& s : shots) known = known || s.bullet.Is(&b);
      if (!known) shots.push_back({b.Handle(), f.Now(), b.Position(), player.Child(0).Position(), b.tag});
    }
  }
  ASSERT_EQ(shots.size(), 11u) << "one at the start, then every 0.2 s";
  EXPECT_NEAR(shots[0].at, kFrame, 1e-6) << "the first shot leaves in the first frame";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(shots[i].at - shots[0].at, 0.2 * static_cast<double>(i), kFrame + 1e-6);
    // The first bullet starts in the frame it is fired and has flown one step already.
    if (i > 0) {
      EXPECT_EQ(shots[i].where, shots[i].muzzle);
    }
    EXPECT_EQ(shots[i].tag, "Bullet");
  }
  EXPECT_EQ(player.Get<AudioSource>()->PlayCount(), 11);
  EXPECT_EQ(player.Get<AudioSource>()->LastClip(), "pew");

  // The latest bullet: once started it flies up at 16 units a second and is gone after 1 s.
  const Shot& last = shots.back();
  f.t.Step();
  EXPECT_EQ(last.bullet->Get<Body>()->velocity, (Vec2{0, 16}));
  const Vec3 a = last.bullet->Position();
  f.t.Step();
  const Vec3 b = last.bullet->Position();
  EXPECT_EQ(b.x, a.x);
  EXPECT_NEAR(b.y - a.y, 16 * kFrame, 1e-4);
  const double life = (f.Now() - last.at) + f.SecondsUntilGone(last.bullet, 2);
  EXPECT_NEAR(life, 1.0, kFrame + 1e-6);
}

TEST(Shooting, ATurnedMuzzleFiresAlongItsOwnUp) {
  test::RoundFixture f;
  GameObject& muzzle = f.Player().Child(0);
  muzzle.localRotation = 90;  // up now points left
  f.t.Step();
  GameObject& bullets = *f.Named("Bullets").front();
  ASSERT_EQ(bullets.ChildCount(), 1u);
  f.t.Step(6);  // the next bullet has not come yet; this one has started
  const Vec2 v = bullets.Child(0).Get<Body>()->velocity;
  EXPECT_NEAR(v.x, -16, 1e-4);
  EXPECT_NEAR(v.y, 0, 1e-4);
}

}  // namespace
}  // namespace ss
