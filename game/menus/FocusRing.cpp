#include "menus/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

namespace {

// A button's drawing and the ring around it, in the drawing's own units (its SVG view box): the
// ring's box is centred on the button's and scales with it.
struct Cut {
  const char* button;
  const char* ring;
  Vec2 buttonBox, ringBox;
};
constexpr Cut kPill{"button", "focus_ring", {300, 100}, {326, 126}};
constexpr Cut kRound{"button_round", "focus_ring_round", {100, 100}, {124, 124}};

}  // namespace

void FocusRing::OnFrame() {
  SpriteDisplay* r = ring.Get();
  if (!r) return;
  const KeyboardFocus* k = focus.Get();
  const Button* b = k ? k->Current() : nullptr;
  r->visible = b != nullptr;
  if (!b) return;
  const GameObject& o = b->Object();
  const SpriteDisplay* drawn = o.Get<SpriteDisplay>();
  const Cut& cut = drawn && drawn->sprite.asset == kRound.button ? kRound : kPill;
  // The drawing keeps its proportions inside its box, so its units follow the tighter side.
  const Vec3 scale = o.LossyScale();
  const Vec2 box = drawn ? drawn->size : b->size;
  const float w = std::fabs(box.x * scale.x), h = std::fabs(box.y * scale.y);
  const float unit = std::min(w / cut.buttonBox.x, h / cut.buttonBox.y);
  r->sprite = {cut.ring, ""};
  r->size = {cut.ringBox.x * unit, cut.ringBox.y * unit};
  r->space = b->space;
  r->sortingOrder = b->sortingOrder + 10;
  r->Object().SetPosition(o.Position());
}

}  // namespace ss
