// Where enemies come from, when, and how they move.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "round/EnemyController.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// Enemies are followed frame by frame, first single erasers placed by hand, then those the spawner
// makes. The hand-placed ones show sideways speed, mirroring and lifetime, with the character's
// fire held so that no bullet ends them early. The spawner tests check rhythm and place in the
// full round, then replay the random draws of a lone spawner from the same seed. Positions are
// compared relative to the camera or read after the same step, so the camera's own travel does not
// disturb them.
constexpr float kFrame = 1.0f / 60;

TEST(EnemyMotion, EachSideCrossesAwayFromItsEdgeMirroredOnlyOnTheRight) {
  struct Case {
    const char* name;
    int spawnPoint;  // -1: exactly at x = 0
    float speed;
    float scaleX;
  };
  // The sign of the speed gives the direction: from the left edge towards positive x, from the
  // right edge towards negative x. At x = 0 there is no side to leave, so the speed is 0.
  const Case cases[] = {{"left", 1, 0.7f, 1}, {"right", 6, -0.7f, -1}, {"middle", -1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RoundFixture f;
    f.HoldFire();
    f.t.Step();
    GameObject& camera = f.Camera();
    const Vec3 at = c.spawnPoint < 0 ? Vec3{0, camera.Position().y + 0.5f, 0}
                                     : f.Spawner().spawnPos[static_cast<std::size_t>(c.spawnPoint)]->Position();
    GameObject& enemy = f.SpawnEraser(at);
    const Ref<GameObject> alive = enemy.Handle();
    const Vec3 start = enemy.localPosition;
    for (int frame = 0; frame < 40; ++frame) {
      const Vec3 before = enemy.localPosition;
      f.t.Step();
      // The enemy is held by plain reference, so the test must stop here if it is gone, before its
      // fields are read again.
      ASSERT_TRUE(alive.Get());
      // Sideways only, at 0.35 to 7 units a second, the way the speed's sign says. The first
      // frame takes two steps: the start hook's and the frame hook's.
      const float dx = enemy.localPosition.x - before.x;
      const float steps = frame == 0 ? 2.0f : 1.0f;
      EXPECT_NEAR(enemy.localPosition.y, start.y, 1e-5f);
      if (c.speed == 0) {
        EXPECT_EQ(dx, 0);
      } else {
        // Multiplying by speed / 0.7 is a factor of 1 or -1, which makes a correct move positive
        // on both sides. A right-hand enemy with dx = -0.05 gives 0.05, within 0.0058 to 0.1167
        // for a single step.
        EXPECT_GE(dx * c.speed / 0.7f, 0.35f * kFrame - 1e-6f);
        EXPECT_LE(dx * c.speed / 0.7f, steps * 7.0f * kFrame + 1e-6f);
      }
      EXPECT_EQ(enemy.localScale.x, c.scaleX) << "mirrored once, at the start, and it stays so";
      EXPECT_EQ(enemy.localScale.y, 1);
    }
    auto* ec = enemy.Get<EnemyController>();
    EXPECT_FLOAT_EQ(ec->Speed(), c.speed);
    EXPECT_EQ(ec->Direction().y, 0) << "the reversed integer range gives 0: no sinking";
    // Mirroring also leaves the z scale at 0, which is checked for the right-hand enemy only.
    if (c.scaleX < 0) {
      EXPECT_EQ(enemy.localScale.z, 0);
    }
  }
}

TEST(EnemyMotion, AnEnemyThatNothingStopsIsGoneAfterTenSeconds) {
  test::RoundFixture f;
  f.HoldFire();
  f.t.Step();
  // At x = 0 the enemy has no sideways speed, so it stays above the camera and only its lifetime
  // can end it.
  const Ref<GameObject> enemy = f.SpawnEraser({0, f.Camera().Position().y + 2.6f, 0}).Handle();
  f.t.Step();
  // Counting starts one step after the spawn, hence the tolerance of a frame. An enemy that
  // outlives 11 s gives -1 and fails.
  const double life = f.SecondsUntilGone(enemy, 11);
  EXPECT_NEAR(life, 10, kFrame + 1e-6);
}

TEST(EnemyMotion, RoundEnemiesComeEvery1_5SecondsFromTheSpawnPoints) {
  test::RoundFixture f;
  std::vector<Ref<GameObject>> seen;
  std::vector<double> times;
  // Stops between the fourth enemy at 6 s and a fifth at 7.5 s, so exactly four are expected.
  while (f.Now() < 6.2) {
    f.t.Step();
    for (const auto& o : f.scene().Objects()) {
      // An enemy stays for many frames, so the handles already seen keep it from being counted
      // twice.
      if (o->tag != "Enemy" || std::any_of(seen.begin(), seen.end(), [&](auto& r) { return r.Is(o.get()); })) continue;
      seen.push_back(o->Handle());
      times.push_back(f.Now());
      EXPECT_EQ(o->Parent(), &f.Camera());
      const auto& points = f.Spawner().spawnPos;
      EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](auto& p) {
        return std::abs(p->Position().x - o->Position().x) < 1e-4f &&
               std::abs(p->Position().y - o->Position().y) < 1e-4f;
      })) << "an enemy appears at a spawn point";
    }
  }
  ASSERT_EQ(times.size(), 4u);
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 1.5 * static_cast<double>(i + 1), 2 * kFrame);
}

// The spawner alone, with plain stand-ins for the enemies, so its draws are the generator's only
// ones: the spawn point is drawn before the kind, which keeps a seed's round the same round.
TEST(EnemyMotion, TheSpawnPointIsDrawnBeforeTheKind) {
  constexpr std::uint64_t kSeed = 17;
  test::TestEngine t(kSeed);
  t.Run([](Scene& scene) {
    GameObject& parent = scene.CreateObject("Enemies");
    auto& spawner = scene.CreateObject("Spawner").Add<EnemySpawner>();
    // These templates only set a name, so nothing moves or removes the objects and each keeps its
    // spawn position for the check at the end.
    spawner.enemyEraser = [](GameObject& o) { o.name = "Eraser"; };
    spawner.enemyScissors = [](GameObject& o) { o.name = "Scissors"; };
    spawner.parent = parent.Handle();
    for (int i = 0; i < 8; ++i) {
      GameObject& p = scene.CreateObject("Point");
      // Each point's x equals its index, so an enemy's x tells which point was drawn.
      p.localPosition = {static_cast<float>(i), 0, 0};
      spawner.spawnPos.push_back(p.Handle());
    }
  });
  // 30 s at one enemy per 1.5 s makes 20, and the extra 0.05 s lets the last one arrive.
  t.StepFor(30.05f);
  // The parent was created first, so it is the front object of the scene.
  GameObject& parent = *t.scene().Objects().front();
  ASSERT_EQ(parent.ChildCount(), 20u);
  // A second generator with the same seed repeats the spawner's draws, one point and one kind per
  // enemy in spawn order. One extra or swapped draw would shift the values that follow.
  Random expected(kSeed);
  bool bothKinds[2] = {false, false};
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const int point = expected.Range(0, 8);
    const int kind = expected.Range(0, 2);
    bothKinds[kind] = true;
    EXPECT_EQ(parent.Child(i).Position().x, static_cast<float>(point));
    EXPECT_EQ(parent.Child(i).name, kind == 0 ? "Eraser" : "Scissors");
  }
  // Makes sure the seed produced both kinds, since a run of one kind would barely test the second
  // draw.
  EXPECT_TRUE(bothKinds[0] && bothKinds[1]);
}

}  // namespace
}  // namespace ss
