/*
 * Turns a scene into a sorted list of plain draw items. DrawList::Of walks the active objects,
 * matches their components against four drawable types and has a Builder fill an item in output
 * pixels or answer that nothing shows. The Builder takes the view mapping once, joins it with the
 * letterbox, and folds in the look that LookOf gathers from animators and held buttons up the
 * parent chain. Sorting comes last, on indices, so creation order survives among equal sorting
 * orders.
 */
#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"

namespace ss {
namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.8f;

struct Look {
  Vec2 position;  ///< in the drawable's space
  float scale = 1;
  Color tint = Color::White();
};

// Starts at the object's own position and climbs to the root. Scales and tints multiply, so a
// pressed button under an animator at scale 0.5 gives 0.47.
Look LookOf(const GameObject& o) {
  Look look{o.Position().XY()};
  // Innermost first: each animator or held button scales the look about its own object.
  for (const GameObject* a = &o; a; a = a->Parent()) {
    const Animator* anim = a->Get<Animator>();
    const Button* button = a->Get<Button>();
    const bool pressed = button && button->Pressed();
    if (!anim && !pressed) continue;
    const Vec2 pivot = a->Position().XY();
    if (anim) {
      // Scales the distance from the pivot, then shifts: pivot 10, position 14, scale 0.5 and
      // offset 1 give 13. The offset is added after this animator's own scaling, but animators and
      // buttons further up scale it too.
      look.position = pivot + (look.position - pivot) * anim->Scale() + anim->Offset();
      look.scale *= anim->Scale();
      look.tint = look.tint * anim->Tint();
    }
    if (pressed) {
      look.position = pivot + (look.position - pivot) * kPressedScale;
      look.scale *= kPressedScale;
      look.tint = look.tint * Color{kPressedShade, kPressedShade, kPressedShade, 1};
    }
  }
  return look;
}

class Builder {
 public:
  Builder(const Scene& scene, const Letterbox& box)
      : box_(box), view_(ViewMapping::Of(scene)), k_(view_.pixelsPerUnit * box.scale) {}

  Vec2 ToOutput(Space space, Vec2 p) const { return box_.ToOutput(view_.ToLogical(space, p)); }
  float UnitsToPixels(float units) const { return units * view_.pixelsPerUnit * box_.scale; }

  // False means nothing to draw; the item may then be partly filled and the caller drops it. The
  // size leaves out the look's scale, which travels in item.scale, so an animated scale does not
  // change the size a raster is made for.
  bool Sprite(const SpriteDisplay& s, DrawItem& item) const {
    if (!s.visible || s.sprite.Empty()) return false;
    const GameObject& o = s.Object();
    const Vec3 lossy = o.LossyScale();
    item.size = {std::fabs(s.size.x * lossy.x) * k_, std::fabs(s.size.y * lossy.y) * k_};
    if (item.size.x < 0.5f || item.size.y < 0.5f) return false;
    const Look look = LookOf(o);
    item.sprite = s.sprite;
    item.centre = ToOutput(s.space, look.position);
    item.scale = look.scale;
    item.tint = s.tint * look.tint;
    // The size was made positive above, so the sign of the scale survives only in these flags.
    item.flipX = lossy.x < 0;
    item.flipY = lossy.y < 0;
    // Our angles turn counter-clockwise with y up; the screen's turn clockwise with y down.
    item.degrees = -o.Rotation();
    return true;
  }

  // The text style and the fit box are both measured before the look's scale, so they can be
  // compared with each other directly.
  bool Label(const TextLabel& l, DrawItem& item) const {
    if (!StyleOf(l, item.text)) return false;
    const GameObject& o = l.Object();
    const Look look = LookOf(o);
    item.centre = ToOutput(l.space, look.position);
    item.scale = look.scale;
    item.tint = look.tint;
    item.degrees = -o.Rotation();
    const Vec3 lossy = o.LossyScale();
    item.fit = {l.fit.x * std::fabs(lossy.x) * k_, l.fit.y * std::fabs(lossy.y) * k_};
    return true;
  }

  // Line height follows the vertical scale and wrap width the horizontal one. With 96 output
  // pixels per unit, a size of 0.5 at scale 1 gives 48 pixels; a height that rounds to 0 hides the
  // label.
  bool StyleOf(const TextLabel& l, TextStyle& style) const {
    if (l.text.empty()) return false;
    const Vec3 lossy = l.Object().LossyScale();
    style.text = l.text;
    style.linePx = static_cast<int>(std::lround(l.size * std::fabs(lossy.y) * k_));
    if (style.linePx < 1) return false;
    style.color = l.color;
    style.outline = l.outline;
    style.bold = l.bold;
    style.wrapPx = l.wrapWidth > 0 ? static_cast<int>(std::lround(l.wrapWidth * std::fabs(lossy.x) * k_)) : 0;
    style.align = l.align == TextLabel::Align::Left ? 0 : l.align == TextLabel::Align::Center ? 1 : 2;
    return true;
  }

  // Unlike sprites and labels, the box and line height already contain the look's scale: a
  // 200-pixel box under a held button comes out as 188. Multiplying them by item.scale again would
  // shrink the field twice.
  bool Field(const InputField& f, double wallSeconds, DrawItem& item) const {
    const GameObject& o = f.Object();
    const Vec3 lossy = o.LossyScale();
    const Look look = LookOf(o);
    item.size = {UnitsToPixels(std::fabs(f.size.x * lossy.x)) * look.scale,
                 UnitsToPixels(std::fabs(f.size.y * lossy.y)) * look.scale};
    if (item.size.x < 2 || item.size.y < 2) return false;
    item.centre = ToOutput(f.space, look.position);
    item.scale = look.scale;
    item.tint = look.tint;
    item.empty = f.text.empty();
    item.focused = f.focused;
    item.caret = f.focused && InputField::CaretOn(wallSeconds);
    item.text.text = item.empty ? f.placeholder : f.text;
    item.text.linePx = static_cast<int>(std::lround(UnitsToPixels(f.textSize * std::fabs(lossy.y)) * look.scale));
    item.text.color = item.empty ? Color::Hex(0x5c677d) : Color::Hex(0x2b2d42);  // the hint, paler than typing yet 5.7:1 on white
    return true;
  }

  // Builds a ribbon with two vertices per point, one on either side of the line. A single point
  // has no direction and a lifetime of 0 would divide by zero, so both give nothing. Only the tint
  // is taken from the look; the points are mapped as world positions.
  bool Trail(const TrailEmitter& t, double now, DrawItem& item) const {
    const auto& points = t.Points();
    if (points.size() < 2 || t.lifetime <= 0) return false;
    const Color tint = t.color * LookOf(t.Object()).tint;
    item.tint = tint;
    const std::size_t n = points.size();
    std::vector<Vec2> at(n);
    for (std::size_t i = 0; i < n; ++i) at[i] = ToOutput(Space::World, points[i].position);
    item.strip.resize(2 * n);
    // Kept across iterations: where neighbouring points coincide, the previous normal is used
    // again instead of dividing by a length near 0.
    Vec2 normal{0, 1};
    for (std::size_t i = 0; i < n; ++i) {
      // The newest point is the head: full width and colour; older points thin out and fade.
      const float life = std::clamp(1.0f - static_cast<float>((now - points[i].time) / t.lifetime), 0.0f, 1.0f);
      // The direction runs from the previous point to the next, clamped at both ends, which
      // smooths corners. A direction of (3, 4) has length 5 and gives the normal (-0.8, 0.6).
      const Vec2 d = at[std::min(i + 1, n - 1)] - at[i == 0 ? 0 : i - 1];
      if (const float len = d.Length(); len > 1e-3f) normal = {-d.y / len, d.x / len};
      // Half the width goes to either side: 20 pixels at life 0.75 puts the vertices 7.5 from the
      // line, and the alpha shrinks by the same factor.
      const float half = UnitsToPixels(t.width) * life / 2;
      const Color col{tint.r, tint.g, tint.b, tint.a * life};
      item.strip[2 * i] = {{at[i].x + normal.x * half, at[i].y + normal.y * half}, col};
      item.strip[2 * i + 1] = {{at[i].x - normal.x * half, at[i].y - normal.y * half}, col};
    }
    return true;
  }

 private:
  // The order of these members matters: k_ is computed from view_, so view_ must be declared, and
  // thereby initialised, before it.
  Letterbox box_;
  ViewMapping view_;
  float k_;  ///< output pixels per world unit
};

struct Sortable {
  int order;
  DrawItem item;
};

}  // namespace

DrawList DrawList::Of(const Scene& scene, const Letterbox& box, double wallSeconds) {
  DrawList list;
  list.box = box;
  const Camera* cam = Camera::Main(scene);
  list.background = cam ? cam->background : Camera{}.background;
  const Builder build(scene, box);
  // Trails age by the scene's clock, while the caret blinks by wallSeconds.
  const double now = scene.GetEngine().GetClock().time;
  // What a step made is drawn from the step that starts it on: its start hooks (a pop-in's
  // first, small scale; its paint) have not run yet. Where nothing has started, everything
  // counts: a screen just built is drawn as it will first be (and the first screen as the
  // launch looks ahead at it), not left blank for a frame.
  const auto& objects = scene.Objects();
  const bool started = std::any_of(objects.begin(), objects.end(), [](const auto& o) {
    return std::any_of(o->Components().begin(), o->Components().end(), [](const auto& c) { return c->Started(); });
  });

  std::vector<Sortable> all;
  all.reserve(scene.Objects().size());
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      const Component* p = c.get();
      if (started && !p->Started()) continue;
      DrawItem item;
      item.source = p;
      int order = 0;
      bool shown = false;
      if (auto* s = As<SpriteDisplay>(p)) {
        item.kind = DrawItem::Kind::Sprite, order = s->sortingOrder, shown = build.Sprite(*s, item);
      } else if (auto* l = As<TextLabel>(p)) {
        item.kind = DrawItem::Kind::Label, order = l->sortingOrder, shown = build.Label(*l, item);
      } else if (auto* f = As<InputField>(p)) {
        item.kind = DrawItem::Kind::Field, order = f->sortingOrder, shown = build.Field(*f, wallSeconds, item);
      } else if (auto* t = As<TrailEmitter>(p)) {
        item.kind = DrawItem::Kind::Trail, order = t->sortingOrder, shown = build.Trail(*t, now, item);
      }
      // Components of other types leave shown false and add nothing.
      if (shown) all.push_back({order, std::move(item)});
    }
  }
  // Sorted by index, not by moving the items about (each carries its strings and strip).
  std::vector<std::size_t> byOrder(all.size());
  std::iota(byOrder.begin(), byOrder.end(), std::size_t{0});
  // Stability keeps creation order within a sorting order: orders 5, 0, 5 give indices 1, 0, 2. A
  // plain sort could swap equal items between frames and make them flicker.
  std::stable_sort(byOrder.begin(), byOrder.end(), [&all](std::size_t a, std::size_t b) { return all[a].order < all[b].order; });
  list.items.reserve(all.size());
  // Each index occurs once, so no item is moved from twice.
  for (const std::size_t i : byOrder) list.items.push_back(std::move(all[i].item));
  return list;
}

}  // namespace ss
