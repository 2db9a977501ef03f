// The tick or cross of a judged answer: its shape, its place beside the brush, its time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/Paints.h"
#include "scenes/Templates.h"
#include "scenes/Ui.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

TEST(AnswerMark, ATickForRightACrossForWrongBesideTheBrushWhereverItGoesForOnlyAMoment) {
  struct Case {
    int paint;
    const char* shape;
    float brushX;  // in the view; the mark keeps to the brush's inner side
    float side;
  };
  // The side points towards the middle of the view: a brush at -1.5 has its mark at -1.5 + 0.78 =
  // -0.72, and one at 2.0 has it at 2.0 - 0.78 = 1.22.
  const Case cases[] = {{kGreenPaint, "mark_right", -1.5f, 1}, {kRedPaint, "mark_wrong", 2.0f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    test::TestEngine t;
    GameObject* player = nullptr;
    GameObject* spray = nullptr;
    t.Run([&](Scene& s) {
      ui::MakeCamera(s);
      player = &s.CreateObject("Player");
      player->tag = "Player";
      player->localPosition = {c.brushX, -2, 0};
      spray = &s.Spawn(SprayTemplate(c.paint), player->Position(), 0);
    });
    // Taken while the spray is alive. Once the spray is removed the handle reads null, whereas the
    // raw pointer would dangle.
    const Ref<GameObject> held = spray->Handle();
    t.Step();
    const SpriteDisplay* mark = nullptr;
    for (std::size_t i = 0; i < spray->ChildCount(); ++i)
      if (auto* sd = spray->Child(i).Get<SpriteDisplay>(); sd && sd->sprite.asset.rfind("mark_", 0) == 0) mark = sd;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->sprite.asset, c.shape);
    EXPECT_GT(mark->sortingOrder, 12) << "over the brush and its face";

    // Moved after the spray was spawned, so a mark that kept its first position would fail the
    // checks below.
    player->localPosition = {c.brushX, 1, 0};  // the brush moves on
    t.StepFor(0.6f);
    ASSERT_FALSE(spray->Removed());
    EXPECT_NEAR(mark->Object().Position().x, c.brushX + c.side * 0.78f, 1e-3f);
    EXPECT_NEAR(mark->Object().Position().y, 1 + 0.6f, 1e-3f);
    EXPECT_EQ(mark->tint.a, 1) << "fully shown, well after the face has changed back";
    // 0.6 + 0.65 = 1.25 s, just past the mark's time. From here on only the handle may be used.
    t.StepFor(0.65f);
    EXPECT_EQ(held.Get(), nullptr) << "gone after 1.2 s";
  }
}

}  // namespace
}  // namespace ss
