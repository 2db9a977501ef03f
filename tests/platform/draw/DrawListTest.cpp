// The draw list without a window: what is drawn, in which order, where, and how it looks.
#include "platform/draw/DrawList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/draw/PointerMapping.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

constexpr float kTol = 1e-3f;

// A camera at the origin: 96 logical pixels per unit in a 540x960 view.
void Camera(Scene& s) { s.CreateObject("Camera").Add<ss::Camera>(); }

SpriteDisplay& SpriteAt(Scene& s, const std::string& name, Vec3 at, int order = 0) {
  GameObject& o = s.CreateObject(name);
  o.localPosition = at;
  auto& d = o.Add<SpriteDisplay>();
  d.sprite = {name, {}};
  d.sortingOrder = order;
  return d;
}

std::vector<std::string> Names(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawItem& item : list.items) out.push_back(item.source->Object().name);
  return out;
}

GameObject& Named(const Scene& s, const std::string& name) {
  for (const auto& o : s.Objects())
    if (o->name == name) return *o;
  throw std::runtime_error("no object " + name);
}

const Letterbox kTall = Letterbox::Fit(540, 960, Engine::kViewSize);

TEST(DrawList, DrawsBySortingOrderWithCreationOrderBreakingTiesAndLeavesOutWhatIsNotShown) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    SpriteAt(s, "front", {0, 0, 0}, 10);
    SpriteAt(s, "backA", {0, 0, 0}, -5);
    auto& label = s.CreateObject("label").Add<TextLabel>();
    label.text = "7";
    label.sortingOrder = 0;  // between the sprites
    SpriteAt(s, "backB", {0, 0, 0}, -5);
    SpriteAt(s, "hidden", {0, 0, 0}).visible = false;
    SpriteAt(s, "inactive", {0, 0, 0}).Object().SetActive(false);
    GameObject& parent = s.CreateObject("parent");
    parent.SetActive(false);
    auto& child = parent.AddChild("childOfInactive").Add<SpriteDisplay>();
    child.sprite = {"x", {}};
    SpriteAt(s, "empty", {0, 0, 0}).sprite = {};
    s.CreateObject("blank").Add<TextLabel>();  // no text: nothing to draw
    SpriteAt(s, "tiny", {0, 0, 0}).Object().localScale = {0.001f, 0.001f, 1};
  });
  const DrawList list = DrawList::Of(t.scene(), kTall, 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"backA", "backB", "label", "front"}));
}

// A frame hook that makes a sprite, as a round makes each group of buckets.
class Spawner : public Component {
 protected:
  void OnFrame() override {
    if (made_) return;
    made_ = true;
    SpriteAt(GetScene(), "made", {0, 0, 0});
  }

 private:
  bool made_ = false;
};

TEST(DrawList, WhatAStepMakesIsDrawnFromTheStepThatStartsItOn) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    SpriteAt(s, "first", {0, 0, 0});
    s.CreateObject("spawner").Add<Spawner>();
  });
  // Nothing started yet (the first step, or a screen just built): the screen as it will be.
  EXPECT_EQ(Names(DrawList::Of(t.scene(), kTall, 0)), (std::vector<std::string>{"first"}));
  t.Step();  // starts "first"; the spawner makes "made", whose start hooks wait for the next step
  EXPECT_EQ(Names(DrawList::Of(t.scene(), kTall, 0)), (std::vector<std::string>{"first"}));
  t.Step();
  EXPECT_EQ(Names(DrawList::Of(t.scene(), kTall, 0)), (std::vector<std::string>{"first", "made"}));
}

TEST(DrawList, PlacesThroughTheCameraAndTheLetterbox) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    SpriteAt(s, "world", {1, 2, 0});
    SpriteAt(s, "screen", {1, 2, 0}).space = Space::Screen;
  });
  Named(t.scene(), "Camera").localPosition = {0.5f, 0, -10};
  struct Case {
    const char* what;
    int outW, outH;
    Vec2 world, screen;  // expected centres, output pixels
    float size;          // a 1x1 sprite's side
  };
  // Wide output: 600 pixels high gives scale 0.625 and a 337.5-pixel view, whole pixels: 338 wide
  // from x = 281. Tall output: 540 wide gives scale 1 and a 960-pixel view from y = 20.
  const Case cases[] = {
      {"exact fit", 540, 960, {270 + 0.5f * 96, 480 - 2 * 96}, {270 + 96, 480 - 2 * 96}, 96},
      {"wide window, bars left and right", 900, 600, {281 + (270 + 48) * 0.625f, (480 - 192) * 0.625f},
       {281 + (270 + 96) * 0.625f, (480 - 192) * 0.625f}, 96 * 0.625f},
      {"tall window, bars above and below", 540, 1000, {270 + 48, 20 + 480 - 192}, {270 + 96, 20 + 480 - 192}, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox box = Letterbox::Fit(c.outW, c.outH, Engine::kViewSize);
    const DrawList list = DrawList::Of(t.scene(), box, 0);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_NEAR(list.items[0].centre.x, c.world.x, kTol);
    EXPECT_NEAR(list.items[0].centre.y, c.world.y, kTol);
    EXPECT_NEAR(list.items[1].centre.x, c.screen.x, kTol);
    EXPECT_NEAR(list.items[1].centre.y, c.screen.y, kTol);
    EXPECT_NEAR(list.items[0].size.x, c.size, kTol);
    EXPECT_NEAR(list.items[0].size.y, c.size, kTol);
  }
}

TEST(DrawList, LetterboxKeepsTheViewWholeAndCentredAndPointersMapBackThroughIt) {
  struct Case {
    int outW, outH;
    float x, y, width, height, scale;
  };
  const Case cases[] = {
      {540, 960, 0, 0, 540, 960, 1},
      {900, 600, 281, 0, 338, 600, 0.625f},
      {1080, 1920, 0, 0, 1080, 1920, 2},
      {600, 1000, 18, 0, 563, 1000, 1000 / 960.0f},
      {540, 1000, 0, 20, 540, 960, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    const Letterbox box = Letterbox::Fit(c.outW, c.outH, Engine::kViewSize);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.width);
    EXPECT_FLOAT_EQ(box.height, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    // A window of half as many points as output pixels (a high-DPI screen): the view's centre and
    // corners come back as the logical points they were drawn from.
    PointerMapping map{2, c.outW, c.outH, box};
    for (Vec2 logical : {Vec2{270, 480}, Vec2{0, 0}, Vec2{540, 960}}) {
      const Vec2 out = box.ToOutput(logical);
      const Vec2 mouse = map.FromPoints(out.x / 2, out.y / 2);
      EXPECT_NEAR(mouse.x, logical.x, kTol);
      EXPECT_NEAR(mouse.y, logical.y, kTol);
      const Vec2 touch = map.FromNormalised(out.x / c.outW, out.y / c.outH);
      EXPECT_NEAR(touch.x, logical.x, kTol);
      EXPECT_NEAR(touch.y, logical.y, kTol);
    }
  }
  // A point in a bar maps outside the view; a window with no size maps nowhere.
  const PointerMapping wide{1, 900, 600, Letterbox::Fit(900, 600, Engine::kViewSize)};
  EXPECT_LT(wide.FromPoints(100, 300).x, 0);
  EXPECT_FLOAT_EQ(Letterbox::Fit(0, 600, Engine::kViewSize).scale, 0);
  const PointerMapping none{1, 0, 0, Letterbox::Fit(0, 0, Engine::kViewSize)};
  EXPECT_FLOAT_EQ(none.FromPoints(10, 10).x, 0);
}

TEST(DrawList, TintsAndScalesWithTheAnimatorsAndAHeldButtonAboveIt) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    GameObject& button = s.CreateObject("button");
    auto& b = button.Add<Button>();
    b.size = {4, 4};
    b.space = Space::World;
    auto& anim = button.Add<Animator>();
    const Color half{1, 0.5f, 0.5f, 1};
    anim.clips["Glow"] = {{{0, half, 2, {1, 0}}, {100, half, 2, {1, 0}}}};
    GameObject& icon = button.AddChild("icon");
    icon.localPosition = {1, 0, 0};
    auto& d = icon.Add<SpriteDisplay>();
    d.sprite = {"icon", {}};
    d.tint = {0.5f, 1, 1, 0.5f};
  });
  const DrawItem plain = DrawList::Of(t.scene(), kTall, 0).items.at(0);
  EXPECT_EQ(plain.tint, (Color{0.5f, 1, 1, 0.5f}));
  EXPECT_FLOAT_EQ(plain.scale, 1);
  EXPECT_NEAR(plain.centre.x, 270 + 96, kTol);

  Named(t.scene(), "button").Get<Animator>()->SetTrigger("Glow");
  t.Step();
  const DrawItem glowing = DrawList::Of(t.scene(), kTall, 0).items.at(0);
  EXPECT_EQ(glowing.tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(glowing.scale, 2);
  // Scaled about the button (the origin), then moved by the offset: x = 1 * 2 + 1 units.
  EXPECT_NEAR(glowing.centre.x, 270 + 3 * 96, kTol);
  EXPECT_NEAR(glowing.size.x, 96, kTol);  // the raster's size leaves the look's scale out

  t.engine->GetInput().PointerDown({270, 480});
  t.Step();
  const DrawItem held = DrawList::Of(t.scene(), kTall, 0).items.at(0);
  EXPECT_NEAR(held.tint.r, 0.5f * 0.8f, kTol);
  EXPECT_NEAR(held.tint.g, 0.5f * 0.8f, kTol);
  EXPECT_NEAR(held.tint.a, 0.5f, kTol);
  EXPECT_NEAR(held.scale, 2 * 0.94f, kTol);
  EXPECT_NEAR(held.centre.x, 270 + 3 * 0.94f * 96, kTol);
}

TEST(DrawList, NegativeScalesMirrorAndTurnsAreClockwiseOnScreen) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    SpriteAt(s, "plain", {0, 0, 0});
    SpriteAt(s, "mirrored", {0, 0, 0}).Object().localScale = {-2, 1, 1};
    SpriteAt(s, "upsideDown", {0, 0, 0}).Object().localScale = {1, -1, 1};
    SpriteAt(s, "turned", {0, 0, 0}).Object().localRotation = 30;
    GameObject& parent = s.CreateObject("flippedParent");
    parent.localScale = {-1, 1, 1};
    auto& child = parent.AddChild("child").Add<SpriteDisplay>();
    child.sprite = {"child", {}};
  });
  const DrawList list = DrawList::Of(t.scene(), kTall, 0);
  ASSERT_EQ(list.items.size(), 5u);
  struct Want {
    bool flipX, flipY;
    float degrees, width;
  };
  const Want want[] = {{false, false, 0, 96}, {true, false, 0, 192}, {false, true, 0, 96}, {false, false, -30, 96},
                       {true, false, 0, 96}};
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    SCOPED_TRACE(list.items[i].source->Object().name);
    EXPECT_EQ(list.items[i].flipX, want[i].flipX);
    EXPECT_EQ(list.items[i].flipY, want[i].flipY);
    EXPECT_FLOAT_EQ(list.items[i].degrees, want[i].degrees);
    EXPECT_NEAR(list.items[i].size.x, want[i].width, kTol);  // always a positive size
  }
}

TEST(DrawList, LabelsFieldsAndTheBackgroundCarryWhatTheBackEndsNeed) {
  test::TestEngine t;
  t.Run([](Scene& s) {
    Camera(s);
    Named(s, "Camera").Get<ss::Camera>()->background = Color::Hex(0x102030);
    auto& label = s.CreateObject("label").Add<TextLabel>();
    label.text = "3 + 4";
    label.size = 0.5f;
    label.wrapWidth = 2;
    label.align = TextLabel::Align::Right;
    auto& field = s.CreateObject("field").Add<InputField>();
    field.placeholder = "Your name";
    field.size = {4, 1};
  });
  const Letterbox wide = Letterbox::Fit(900, 600, Engine::kViewSize);
  DrawList list = DrawList::Of(t.scene(), wide, 0);
  EXPECT_EQ(list.background, Color::Hex(0x102030));
  ASSERT_EQ(list.items.size(), 2u);
  const DrawItem& label = list.items[0];
  EXPECT_EQ(label.text.text, "3 + 4");
  EXPECT_EQ(label.text.linePx, 30);  // 0.5 units * 96 * 0.625
  EXPECT_EQ(label.text.wrapPx, 120);
  EXPECT_EQ(label.text.align, 2);
  const DrawItem& field = list.items[1];
  EXPECT_TRUE(field.empty);
  EXPECT_EQ(field.text.text, "Your name");
  EXPECT_NEAR(field.size.x, 4 * 96 * 0.625f, kTol);
  EXPECT_FALSE(field.caret);

  // Focused, with text: the caret blinks with the wall clock, on for 0.6 s of each second.
  auto* f = Named(t.scene(), "field").Get<InputField>();
  f->focused = true;
  f->text = "Mia";
  list = DrawList::Of(t.scene(), wide, 10.3);
  EXPECT_FALSE(list.items[1].empty);
  EXPECT_EQ(list.items[1].text.text, "Mia");
  EXPECT_TRUE(list.items[1].caret);
  EXPECT_FALSE(DrawList::Of(t.scene(), wide, 10.7).items[1].caret);
}

}  // namespace
}  // namespace ss
