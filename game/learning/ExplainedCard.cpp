/*
 * Lays the picture for a miss out on pooled pieces by moving, sizing, tinting and switching them
 * on. Show first hides the pooled pieces, then has MissPicture work out the layout, and places the
 * dots; only a number line goes on to the bar, ticks, numbers and jump. Positions are local to
 * each piece's parent, with y growing upwards.
 */
#include "learning/ExplainedCard.h"

#include <algorithm>
#include <cmath>

#include "learning/Operation.h"
#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"

namespace ss {

namespace {
// The two numbers' colours, told apart by lightness as well as hue; taken away: pale.
const Color kFirst = Color::Hex(0x3a86ff);
const Color kSecond = Color::Hex(0xffb703);
const Color kTaken{0.85f, 0.87f, 0.9f, 0.55f};
const Color kJump = Color::Hex(0xe63946);

// Accepts null, so a piece that was not wired up is simply left out of the picture.
void Place(Component* c, Vec2 at, bool on) {
  if (!c) return;
  c->Object().localPosition = {at.x, at.y, 0};
  c->Object().SetActive(on);
}
}  // namespace

bool ExplainedCard::Show(const Judgement& j) {
  const auto op = ChosenOperation();
  // Hidden before anything can return, so a smaller picture, or none, keeps no pieces of the one
  // before.
  for (auto& d : dots) Place(d.Get(), {}, false);
  for (auto& d : jumpDots) Place(d.Get(), {}, false);
  for (auto& t : ticks) Place(t.Get(), {}, false);
  for (auto& n : numbers) Place(n.Get(), {}, false);
  Place(line.Get(), {}, false);
  Place(jump.Get(), {}, false);
  if (!op) return false;
  picture_ = MissPicture::Of(*op, j.first, j.second, j.right, box);
  if (TextLabel* f = fact.Get()) f->text = picture_.relatedFact;

  const std::size_t shown = std::min(picture_.dots.size(), dots.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const MissPicture::Dot& d = picture_.dots[i];
    SpriteDisplay* s = dots[i].Get();
    if (!s) continue;
    s->size = {picture_.dotSize, picture_.dotSize};
    // Being taken away outranks the part: such a dot is pale whichever number it belongs to.
    s->tint = d.takenAway ? kTaken : d.part == 0 ? kFirst : kSecond;
    Place(s, d.at, true);
  }
  if (picture_.kind != MissPicture::Kind::NumberLine) return true;

  const float lineY = -box.y / 2 + 0.45f;  // numbers under it, the jump over it
  if (SpriteDisplay* l = line.Get()) {
    l->size = {picture_.lineTo - picture_.lineFrom, (picture_.lineTo - picture_.lineFrom) / 40};
    Place(l, {(picture_.lineFrom + picture_.lineTo) / 2, lineY}, true);
  }
  std::size_t number = 0;
  for (std::size_t i = 0; i < picture_.ticks.size() && i < ticks.size(); ++i) {
    const MissPicture::Tick& t = picture_.ticks[i];
    const bool big = t.labelled;
    if (SpriteDisplay* s = ticks[i].Get()) {
      s->size = big ? Vec2{0.06f, 0.3f} : Vec2{0.04f, 0.2f};
      Place(s, {t.x, lineY}, true);
    }
    // `number` counts labelled ticks only, so the label pool may be shorter than the tick pool;
    // ticks beyond it stay without a number.
    if (!t.labelled || number >= numbers.size()) continue;
    if (TextLabel* n = numbers[number++].Get()) {
      n->text = std::to_string(t.value);
      n->bold = t.answer;
      n->color = t.answer ? kJump : Color::Hex(0x2b2d42);
      // Each further row sits 0.24 lower: row 0 at 0.3 under the line, row 1 at 0.54.
      Place(n, {t.x, lineY - 0.3f - 0.24f * static_cast<float>(t.row)}, true);
    }
  }
  // The jump: dots along an arch from the first number to the answer.
  const float height = std::min(0.45f, box.y - 0.55f);
  const std::size_t n = jumpDots.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The middle of each of n equal steps, so no dot lands on an end: 4 dots give 0.125, 0.375,
    // 0.625 and 0.875.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float x = picture_.jumpFrom + (picture_.jumpTo - picture_.jumpFrom) * u;
    // 4u(1 - u) is 0 at both ends and 1 halfway, which makes the arch. A jump to the left works
    // too, as the difference in x is then negative.
    const float y = lineY + 0.12f + height * 4 * u * (1 - u);
    if (SpriteDisplay* s = jumpDots[i].Get()) {
      s->tint = kJump;
      s->size = {0.09f, 0.09f};
      Place(s, {x, y}, true);
    }
  }
  if (TextLabel* t = jump.Get()) {
    t->text = picture_.jumpText;
    // Above the arch's top. In the default box that is -0.175 + 0.12 + 0.45 + 0.17 = 0.565, just
    // under the upper edge at 0.625.
    Place(t, {(picture_.jumpFrom + picture_.jumpTo) / 2, lineY + 0.12f + height + 0.17f}, true);
  }
  return true;
}

}  // namespace ss
