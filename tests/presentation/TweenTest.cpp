// The pop-in along a curve and the two-sprite colour fade.
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/SpriteDisplay.h"
#include "presentation/PlatformTweenIn.h"
#include "presentation/TweenSpriteRenderer.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// The scale the object shows after each frame, until the tween has had `frames` frames.
std::vector<float> ScalesOf(const AnimationCurve& curve, int frames, float dt) {
  test::TestEngine t;
  Ref<GameObject> sprite;
  t.Run([&](Scene& s) {
    GameObject& o = s.CreateObject("Sprite");
    o.localScale = {7, 7, 7};
    auto& tween = s.CreateObject("Tween").Add<PlatformTweenIn>();
    tween.TweenInCurve = curve;
    tween.SpriteObject = o.Handle();
    sprite = o.Handle();
  });
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    t.Step(1, dt);
    const Vec3 s = sprite->localScale;
    EXPECT_TRUE(s.x == s.y && s.y == s.z) << "the scale is uniform";
    scales.push_back(s.x);
  }
  return scales;
}

TEST(PlatformTweenIn, OneCurveValuePerFrameFromTimeZeroThenExactlyOne) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float dt;
    std::vector<float> scales;
  };
  const std::vector<Case> cases = {
      // The curve's own last value (4) is never shown: the end is scale 1 whatever it is.
      {"rising line", {{0, 0}, {1, 4}}, 0.25f, {0, 1, 2, 3, 1, 1}},
      {"overshoot", {{0, 0.5f}, {0.5f, 1.5f}, {1, 0.25f}}, 0.25f, {0.5f, 1, 1.5f, 0.875f, 1, 1}},
      {"last key between frames", {{0, 0}, {0.6f, 1.2f}}, 0.25f, {0, 0.5f, 1, 1, 1}},
      {"last key at time 0", {{0, 5}}, 0.25f, {1, 1}},
      {"last key before time 0", {{-1, 3}, {-0.5f, 6}}, 0.25f, {1, 1}},
      {"no keys", {}, 0.25f, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> got = ScalesOf(c.curve, static_cast<int>(c.scales.size()), c.dt);
    ASSERT_EQ(got.size(), c.scales.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.scales[i], 1e-5f) << "frame " << i + 1;
    EXPECT_EQ(got.back(), 1.0f) << "the tween ends at exactly scale 1";
  }
}

TEST(PlatformTweenIn, AHiddenObjectGrowsInWhenFirstShownAndAPauseHoldsIt) {
  test::TestEngine t;
  Ref<GameObject> panel;
  t.Run([&](Scene& s) {
    GameObject& o = s.CreateObject("Panel");
    auto& tween = o.Add<PlatformTweenIn>();
    tween.TweenInCurve = {{0, 0}, {1, 4}};
    tween.SpriteObject = o.Handle();
    o.SetActive(false);
    panel = o.Handle();
  });
  t.Step(10, 0.25f);
  EXPECT_EQ(panel->localScale.x, 1) << "nothing runs while hidden";
  panel->SetActive(true);
  t.Step(2, 0.25f);
  EXPECT_EQ(panel->localScale.x, 1) << "the value at 0.25 s";
  t.Step(20, 0.0f);  // game time stopped: the tween waits frame by frame at the value at 0.5 s
  EXPECT_EQ(panel->localScale.x, 2);
  std::vector<float> after;
  for (int i = 0; i < 3; ++i) {
    t.Step(1, 0.25f);
    after.push_back(panel->localScale.x);
  }
  EXPECT_EQ(after, (std::vector<float>{2, 3, 1}));
}

struct Fade {
  explicit Fade(Color first, Color second, Color target = Color::Red(), float duration = 1) {
    t.Run([&](Scene& s) {
      GameObject& a = s.CreateObject("Sprite");
      sprite = &a.Add<SpriteDisplay>();
      sprite->tint = first;
      GameObject& b = s.CreateObject("Handle");
      handle = &b.Add<SpriteDisplay>();
      handle->tint = second;
      fade = &a.Add<TweenSpriteRenderer>();
      fade->targetSpriteRenderer = RefOf(sprite);
      fade->targetHandle = RefOf(handle);
      fade->targetColor = target;
      fade->tweenDuration = duration;
    });
    t.Step(1, 0.1f);  // start hooks: the start colours are taken here
  }
  test::TestEngine t;
  SpriteDisplay* sprite = nullptr;
  SpriteDisplay* handle = nullptr;
  TweenSpriteRenderer* fade = nullptr;
};

void ExpectColor(Color got, Color want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

TEST(TweenSpriteRenderer, WhiteToRedEasesOutExponentiallyAndEndsOnExactlyRed) {
  Fade f(Color::White(), Color::White());
  f.fade->DoTheThing();
  struct Step {
    int frame;  // 0.1 s frames after the request
    float gb;   // green and blue: 2^(-10 p)
  };
  int frame = 0;
  for (const Step s : {Step{1, 0.5f}, Step{2, 0.25f}, Step{5, 0.03125f}, Step{9, 1.0f / 512}}) {
    while (frame < s.frame) {
      f.t.Step(1, 0.1f);
      ++frame;
    }
    SCOPED_TRACE("frame " + std::to_string(s.frame));
    ExpectColor(f.sprite->tint, {1, s.gb, s.gb, 1}, "sprite");
    EXPECT_EQ(f.handle->tint, f.sprite->tint) << "both sprites show the same colour";
  }
  f.t.Step(3, 0.1f);
  EXPECT_EQ(f.sprite->tint, Color::Red());
  EXPECT_EQ(f.handle->tint, Color::Red());
}

TEST(TweenSpriteRenderer, FadesStartFromTheStartUpColoursEveryTime) {
  const Color blue{0, 0, 1, 1};
  Fade f(blue, Color::White(), Color::Red());
  f.sprite->tint = f.handle->tint = Color{0, 1, 0, 1};  // changed after start-up
  f.fade->DoTheThing();
  f.t.Step(1, 0.1f);
  // Half way from the sprite's start-up blue, not from the green it showed: the fade that the
  // component hears is the one on its own object, and it sets both sprites.
  ExpectColor(f.sprite->tint, {0.5f, 0, 0.5f, 1}, "sprite");
  ExpectColor(f.handle->tint, {0.5f, 0, 0.5f, 1}, "handle");
  f.t.StepFor(1.5f, 0.1f);
  ASSERT_EQ(f.sprite->tint, Color::Red());

  f.fade->DoTheThing();  // again: back to blue, and red once more
  f.t.Step(1, 0.1f);
  ExpectColor(f.sprite->tint, {0.5f, 0, 0.5f, 1}, "again");
  f.t.StepFor(1.5f, 0.1f);
  EXPECT_EQ(f.sprite->tint, Color::Red());
  EXPECT_EQ(f.handle->tint, Color::Red());
}

TEST(TweenSpriteRenderer, TakesOnlyItsOwnCallbackByName) {
  Fade f(Color::White(), Color::White());
  EXPECT_FALSE(f.fade->ReceiveColor("OnSomethingElse", Color::Red()));
  EXPECT_EQ(f.sprite->tint, Color::White());
  EXPECT_TRUE(f.fade->ReceiveColor("OnColorUpdated", Color{0, 0, 1, 1}));
  EXPECT_EQ(f.sprite->tint, (Color{0, 0, 1, 1}));
  EXPECT_EQ(f.handle->tint, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace ss
