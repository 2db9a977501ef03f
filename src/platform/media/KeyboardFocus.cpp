/*
 * Remembers one button and whether the focus shows, and checks that button again with Reachable at
 * each use, since the scene may have changed in between. Move shows or shifts the focus, Activate
 * clicks the button or falls back on Move, and OnFrame lands again when the button is no longer
 * reachable. Candidates are collected afresh from the scene, so there is no list to keep in step
 * with it.
 */
#include "platform/media/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/UiInput.h"

namespace ss {

namespace {

// Centres less than this far apart in height are one row.
constexpr float kRowTolerance = 0.3f;

Vec2 Centre(const Button& b) { return b.Object().Position().XY(); }

bool ReadsBefore(const Button* a, const Button* b) {
  const Vec2 pa = Centre(*a), pb = Centre(*b);
  if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
  return pa.x < pb.x;
}

}  // namespace

bool KeyboardFocus::Reachable(const Scene& scene, const Button& b) {
  const GameObject& o = b.Object();
  if (!b.interactable || !b.onClick || !o.ActiveInHierarchy() || o.Removed()) return false;
  // Only the centre is tested: a button covered there is unreachable even if its edges still show.
  return TopmostButtonAt(scene, b.space, Centre(b)) == &b;
}

std::vector<Button*> KeyboardFocus::Candidates() const {
  std::vector<Button*> all;
  for (const auto& o : GetScene().Objects())
    for (const auto& c : o->Components())
      if (auto* b = As<Button>(c.get()); b && Reachable(GetScene(), *b)) all.push_back(b);
  std::stable_sort(all.begin(), all.end(), ReadsBefore);
  return all;
}

Button* KeyboardFocus::Landing() const {
  for (const Ref<Button>& p : preferred)
    if (Button* b = p.Get(); b && Reachable(GetScene(), *b)) return b;
  const std::vector<Button*> all = Candidates();
  return all.empty() ? nullptr : all.front();
}

Button* KeyboardFocus::Current() const {
  Button* b = current_.Get();
  return shown_ && b && Reachable(GetScene(), *b) ? b : nullptr;
}

void KeyboardFocus::Move(InputEvent::Kind direction) {
  using K = InputEvent::Kind;
  Button* from = current_.Get();
  if (!shown_ || !from || !Reachable(GetScene(), *from)) {
    shown_ = true;
    // If the remembered button is still reachable, the first key only reveals it. If nothing can
    // take the focus, Current() gives nullptr and the next OnFrame hides the focus again.
    if (!from || !Reachable(GetScene(), *from)) current_ = RefOf(Landing());
    return;
  }
  const std::vector<Button*> all = Candidates();
  const auto at = std::find(all.begin(), all.end(), from);
  if (at == all.end()) return;
  const std::size_t i = static_cast<std::size_t>(at - all.begin());
  Button* to = nullptr;
  if (direction != K::FocusNext && direction != K::FocusPrevious) {
    // The nearest button that way, straying sideways costing double.
    const Vec2 d = direction == K::FocusUp ? Vec2{0, 1} : direction == K::FocusDown ? Vec2{0, -1}
                 : direction == K::FocusLeft ? Vec2{-1, 0} : Vec2{1, 0};
    float best = std::numeric_limits<float>::max();
    for (Button* b : all) {
      const Vec2 v = Centre(*b) - Centre(*from);
      const float along = v.x * d.x + v.y * d.y;
      // Leaves out the current button itself, whose distance is 0, and those practically level
      // with it.
      if (along <= 0.05f) continue;
      const float side = std::fabs(v.x * d.y - v.y * d.x);
      // Going right, a button at (2, 0.5) from here costs 2 + 2 * 0.5 = 3, so one at (2.5, 0) wins
      // with 2.5.
      if (along + 2 * side < best) best = along + 2 * side, to = b;
    }
  }
  if (!to) {
    // Tab order, round the ends; an arrow with nothing that way goes on in that order too.
    const bool back = direction == K::FocusPrevious || direction == K::FocusUp || direction == K::FocusLeft;
    // Stepping back adds size - 1 because the index is unsigned: with three buttons, index 0 goes
    // to (0 + 2) % 3 = 2.
    to = all[(i + (back ? all.size() - 1 : 1)) % all.size()];
  }
  current_ = RefOf(to);
}

bool KeyboardFocus::Activate() {
  Button* b = Current();
  if (!b) {
    // Current() is null in just the cases where Move shows or lands the focus without stepping, so
    // the direction passed here has no effect.
    Move(InputEvent::Kind::FocusNext);
    return false;
  }
  b->Click();
  return true;
}

void KeyboardFocus::OnFrame() {
  // The button under the focus went away or got covered: the focus lands again.
  if (!shown_) return;
  Button* b = current_.Get();
  if (!b || !Reachable(GetScene(), *b)) current_ = RefOf(Landing());
  // Checked after landing, so the focus hides only when no button could take it.
  if (!current_) shown_ = false;
}

}  // namespace ss
