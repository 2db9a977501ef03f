// The splat left by a shot enemy takes the paint it was given and cleans itself up.
#include <gtest/gtest.h>

#include "platform/media/SpriteDisplay.h"
#include "presentation/PaintSplat.h"
#include "presentation/Paints.h"
#include "scenes/ShootingTemplates.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

TEST(PaintSplat, DropletsShareThePaintThenEverythingFadesAndIsGone) {
  test::TestEngine t;
  t.Run([](Scene&) {});
  GameObject& splat = t.scene().Spawn(SplatTemplate(), {1, 2, 0}, 0);
  splat.Get<SpriteDisplay>()->tint = PaintColor(2);  // as the enemy paints it after the spawn
  const Ref<GameObject> ref = splat.Handle();
  const float life = splat.Get<PaintSplat>()->lifetime;
  t.Step(2);
  ASSERT_GT(splat.ChildCount(), 0u);
  for (std::size_t i = 0; i < splat.ChildCount(); ++i) {
    const SpriteDisplay& d = *splat.Child(i).Get<SpriteDisplay>();
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.sprite, splat.Get<SpriteDisplay>()->sprite);
    EXPECT_EQ(d.tint, PaintColor(2));
  }
  EXPECT_EQ(splat.Position().x, 1);
  EXPECT_EQ(splat.Position().y, 2);
  t.StepFor(life - 0.2f);
  const Color late = splat.Get<SpriteDisplay>()->tint;
  EXPECT_LT(late.a, 0.5f);
  EXPECT_EQ((Color{late.r, late.g, late.b, 1}), PaintColor(2)) << "it fades, keeping its paint";
  t.StepFor(0.25f);
  EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace ss
