// The frame signature follows the draw list: whatever changes what the draw list puts on the
// screen changes the signature too, or an idle screen would keep showing the picture before it.
#include "frontend/FrameSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/draw/DrawList.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// One fixed window for the whole file: both the draw list and the signature get this box, so a
// difference between them can't come from the window.
const Letterbox kBox = Letterbox::Fit(540, 960, Engine::kViewSize);

// Every field of every item, so that two lists that would draw differently read differently.
std::string Describe(const DrawList& list) {
  // Numbers go out at the stream's default six significant digits, so two values that differ only
  // beyond those read alike; a new case needs a change larger than that.
  std::ostringstream out;
  auto c = [&out](Color v) { out << v.r << ',' << v.g << ',' << v.b << ',' << v.a << ' '; };
  auto v = [&out](Vec2 p) { out << p.x << ',' << p.y << ' '; };
  out << list.box.x << ' ' << list.box.y << ' ' << list.box.width << ' ' << list.box.height << ' ';
  c(list.background);
  for (const DrawItem& i : list.items) {
    // Each item starts a line of its own, in list order. No sorting number is written, so a change
    // of order shows only when items change places.
    out << '\n' << static_cast<int>(i.kind) << ' ' << i.source << ' ';
    v(i.centre), c(i.tint), v(i.size), v(i.fit);
    out << i.scale << ' ' << i.degrees << ' ' << i.flipX << i.flipY << i.empty << i.focused << i.caret << ' ';
    // The bars keep neighbouring texts apart: without them "ab" beside "c" would read the same as
    // "a" beside "bc".
    out << i.sprite.asset << '|' << i.sprite.paint << '|' << i.text.text << '|' << i.text.linePx << ' ';
    c(i.text.color), c(i.text.outline);
    out << i.text.bold << ' ' << i.text.wrapPx << ' ' << i.text.align << ' ';
    for (const StripVertex& s : i.strip) v(s.position), c(s.color);
  }
  return out.str();
}

// Plain pointers to components in the engine's scene. Nothing here owns them, so a Drawn must not
// be used after its TestEngine is gone.
struct Drawn {
  SpriteDisplay* sprite;
  TextLabel* label;
  InputField* field;
  TrailEmitter* trail;
  Camera* camera;
};

// A camera off the origin and one drawable of each kind, the trail with a few points behind it.
Drawn Build(test::TestEngine& t) {
  Drawn d{};
  // The callback fills d by reference, and the loop below dereferences d.trail, so it has to have
  // run by the time Run returns.
  t.Run([&d](Scene& s) {
    d.camera = &s.CreateObject("Camera").Add<Camera>();
    d.camera->Object().localPosition.x = 1;  // so that a drawable's space moves it
    d.sprite = &s.CreateObject("sprite").Add<SpriteDisplay>();
    d.sprite->sprite = {"bucket", "#ff0000"};
    auto& label = s.CreateObject("label").Add<TextLabel>();
    label.text = "Hello";
    label.fit = {3, 1};
    label.wrapWidth = 4;
    d.label = &label;
    auto& field = s.CreateObject("field").Add<InputField>();
    field.text = "Mia";
    field.placeholder = "Your name";
    // With the focus on, the caret's blink can show in the draw list; the two caret cases depend
    // on it.
    field.focused = true;
    d.field = &field;
    GameObject& moving = s.CreateObject("trail");
    d.trail = &moving.Add<TrailEmitter>();
    d.trail->emitting = true;
  });
  // Moves half a unit before each step, two units in all, so that each step finds the emitter in a
  // new place.
  for (int i = 0; i < 4; ++i) {
    d.trail->Object().localPosition.x += 0.5f;
    t.Step();
  }
  return d;
}

// Each case describes the draw list and takes the signature, makes its change, then does both
// again. The list is the yardstick: where its description differs, the signature has to differ as
// well.
TEST(FrameSignature, ChangesWheneverTheDrawListDoes) {
  // One change of one thing the draw list reads, each on a scene of its own, and the wall time
  // (the caret's blink) it is drawn at.
  struct Case {
    const char* what;
    std::function<void(Drawn&)> change;
    // Equal by default, so that only the change can make a difference. The caret cases do the
    // reverse: they change nothing and move the time, say from 0.55 to 0.65, across a turn of the
    // blink.
    double wallBefore = 0.1, wallAfter = 0.1;
  };
  // The orders of 500 and -500 have to carry an item past another one; a smaller change that left
  // the places alone would fail the check on the lists.
  const Case cases[] = {
      {"the object's position", [](Drawn& d) { d.sprite->Object().localPosition.y += 1; }},
      {"the object's rotation", [](Drawn& d) { d.sprite->Object().localRotation += 30; }},
      {"the object's scale", [](Drawn& d) { d.sprite->Object().localScale.x = -1; }},
      {"the camera's position", [](Drawn& d) { d.camera->Object().localPosition.x += 1; }},
      {"the camera's size", [](Drawn& d) { d.camera->orthographicSize = 4; }},
      {"the camera's background", [](Drawn& d) { d.camera->background = Color::Hex(0x000000); }},
      {"a sprite's asset", [](Drawn& d) { d.sprite->sprite.asset = "brush"; }},
      {"a sprite's paint", [](Drawn& d) { d.sprite->sprite.paint = "#00ff00"; }},
      {"a sprite's tint", [](Drawn& d) { d.sprite->tint = Color{1, 1, 1, 0.5f}; }},
      {"a sprite's size", [](Drawn& d) { d.sprite->size = {2, 1}; }},
      {"a sprite's order", [](Drawn& d) { d.sprite->sortingOrder = 500; }},
      {"a sprite's space", [](Drawn& d) { d.sprite->space = Space::Screen; }},
      {"a sprite shown or not", [](Drawn& d) { d.sprite->visible = false; }},
      {"a label's text", [](Drawn& d) { d.label->text = "Hallo"; }},
      {"a label's size", [](Drawn& d) { d.label->size = 0.7f; }},
      {"a label's colour", [](Drawn& d) { d.label->color = Color::Hex(0xff0000); }},
      {"a label's outline", [](Drawn& d) { d.label->outline = Color::Hex(0x000000); }},
      {"a label's alignment", [](Drawn& d) { d.label->align = TextLabel::Align::Left; }},
      {"a label's wrap width", [](Drawn& d) { d.label->wrapWidth = 2; }},
      {"a label's fit", [](Drawn& d) { d.label->fit = {2, 1}; }},
      {"a label's boldness", [](Drawn& d) { d.label->bold = true; }},
      {"a label's order", [](Drawn& d) { d.label->sortingOrder = -500; }},
      {"a label's space", [](Drawn& d) { d.label->space = Space::Screen; }},
      {"a field's text", [](Drawn& d) { d.field->text = "Mo"; }},
      {"a field's placeholder, shown", [](Drawn& d) { d.field->text.clear(), d.field->placeholder = "Name"; }},
      {"a field's focus", [](Drawn& d) { d.field->focused = false; }},
      {"a field's size", [](Drawn& d) { d.field->size = {3, 0.8f}; }},
      {"a field's text size", [](Drawn& d) { d.field->textSize = 0.6f; }},
      {"a field's order", [](Drawn& d) { d.field->sortingOrder = -500; }},
      {"a field's space", [](Drawn& d) { d.field->space = Space::World; }},
      {"the caret's blink", [](Drawn&) {}, 0.55, 0.65},
      {"the caret's blink, later", [](Drawn&) {}, 0.95, 1.05},
      {"a trail's colour", [](Drawn& d) { d.trail->color = Color::Hex(0x00ff00); }},
      {"a trail's width", [](Drawn& d) { d.trail->width = 0.5f; }},
      {"a trail's lifetime", [](Drawn& d) { d.trail->lifetime = 2; }},
      {"a trail's order", [](Drawn& d) { d.trail->sortingOrder = 500; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so that no change carries over into the next.
    test::TestEngine t;
    Drawn d = Build(t);
    Scene& scene = t.scene();
    // Everything is captured by reference, so each call reads the scene as it is at that moment.
    auto signature = [&](double wall) { return FrameSignature(scene, t.engine->Ads(), t.engine->Mobile(), kBox, wall); };
    const std::string listBefore = Describe(DrawList::Of(scene, kBox, c.wallBefore));
    const std::uint64_t before = signature(c.wallBefore);
    // No step runs between the change and the second look; otherwise a moving or fading trail
    // could make the difference instead of the change.
    c.change(d);
    const std::string listAfter = Describe(DrawList::Of(scene, kBox, c.wallAfter));
    // Guards against an empty pass: a change that the list doesn't show proves nothing about the
    // signature. Being an ASSERT, it ends the test here and the later cases don't run.
    ASSERT_NE(listBefore, listAfter) << "the case changes nothing the draw list reads";
    EXPECT_NE(signature(c.wallAfter), before) << "the draw list reads it; the frame signature leaves it out";
  }
}

// The opposite promise: a signature that changed without need would have an unchanged picture
// drawn again.
TEST(FrameSignature, StaysWhileNothingDrawnChanges) {
  test::TestEngine t;
  Drawn d = Build(t);
  // Turned off before the wait, so that no new points replace those that fade.
  d.trail->emitting = false;
  t.StepFor(1);  // the trail's points have faded out
  auto signature = [&](double wall) { return FrameSignature(t.scene(), t.engine->Ads(), t.engine->Mobile(), kBox, wall); };
  const std::uint64_t still = signature(0.1);
  // Three letters still hold "Mia", so the limit leaves the shown text as it is.
  d.field->characterLimit = 3;  // what typing may do, not what is drawn
  // The wall time has moved from 0.1 to 0.2 with no turn of the caret, so the time itself must not
  // enter the signature.
  EXPECT_EQ(signature(0.2), still);
  // A step moves the engine on with nothing in motion; the signature must not follow the passing
  // of steps either.
  t.Step();
  EXPECT_EQ(signature(0.3), still);
}

}  // namespace
}  // namespace ss
