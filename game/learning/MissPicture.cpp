#include "learning/MissPicture.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {
constexpr int kDotsUpTo = 20;
constexpr float kDotGap = 0.2f;  // of a dot's pitch, between two dots
constexpr float kFiveGap = 0.5f;  // of a pitch, the extra gap after each five in a row

std::string Fact(int a, Operation op, int b, int c) {
  return std::to_string(a) + " " + OperationSymbol(op) + " " + std::to_string(b) + " = " + std::to_string(c);
}

// Rows and columns of cells a pitch apart, centred: with `fives`, an extra gap after every five
// columns; `rowGap` and `columnGap` (in pitches) part every row or column from the next (the
// groups of a division).
struct Grid {
  int rows, columns;
  bool fives;
  float rowGap, columnGap;
  float pitch = 1;

  float Columns() const {
    const float c = static_cast<float>(columns);
    return c + (fives ? kFiveGap * static_cast<float>((columns - 1) / 5) : 0) + columnGap * (c - 1);
  }
  float Rows() const { return static_cast<float>(rows) + rowGap * static_cast<float>(rows - 1); }
  float Width() const { return Columns() * pitch; }
  float Height() const { return Rows() * pitch; }
  void Fit(Vec2 box, float largest) { pitch = std::min({largest, box.x / Columns(), box.y / Rows()}); }
  Vec2 At(int row, int column) const {
    const float x = (static_cast<float>(column) * (1 + columnGap) + 0.5f +
                     (fives ? kFiveGap * static_cast<float>(column / 5) : 0)) * pitch;
    const float y = (static_cast<float>(row) * (1 + rowGap) + 0.5f) * pitch;
    return {x - Width() / 2, Height() / 2 - y};
  }
};
}  // namespace

MissPicture MissPicture::Of(Operation op, int first, int second, int right, Vec2 box) {
  MissPicture p;
  const float largest = box.y / 3;  // a few dots are not drawn huge
  switch (op) {
    case Operation::Add: p.relatedFact = Fact(right, Operation::Sub, second, first); break;
    case Operation::Sub: p.relatedFact = Fact(right, Operation::Add, second, first); break;
    case Operation::Mul: p.relatedFact = Fact(right, Operation::Div, second, first); break;
    case Operation::Div: p.relatedFact = Fact(right, Operation::Mul, second, first); break;
  }
  if (op == Operation::Add || op == Operation::Sub) {
    const int biggest = std::max({first, second, right});
    if (biggest <= kDotsUpTo && first >= 0 && second >= 0 && right >= 0) {
      // Add: first then second; sub: the first's dots, the last `second` of them taken away.
      const int total = op == Operation::Add ? right : first;
      // Always the full width of ten, so that the fives line up with every other card.
      Grid g{std::max(1, (total + 9) / 10), 10, true, 0.15f, 0};
      g.Fit(box, largest);
      for (int i = 0; i < total; ++i) {
        Dot d{g.At(i / 10, i % 10)};
        if (op == Operation::Add) d.part = i < first ? 0 : 1;
        else d.takenAway = i >= first - second, d.part = d.takenAway ? 1 : 0;
        p.dots.push_back(d);
      }
      p.kind = Kind::Dots;
      p.dotSize = g.pitch * (1 - kDotGap);
      p.extent = {g.Width(), g.Height()};
      return p;
    }
    // A number line from 0 to a round number past the largest, a tick every step.
    p.kind = Kind::NumberLine;
    const int from = first, to = right;
    const int top = std::max(from, to);
    const int step = top <= 50 ? 5 : top <= 100 ? 10 : top <= 500 ? 50 : 100;
    const int end = (top / step + 1) * step;
    const float width = box.x;
    const auto X = [&](int v) { return -width / 2 + width * static_cast<float>(v) / static_cast<float>(end); };
    p.lineFrom = X(0);
    p.lineTo = X(end);
    p.jumpFrom = X(from);
    p.jumpTo = X(to);
    for (int v = 0; v <= end; v += step) p.ticks.push_back({X(v), v, v == 0});
    // The start's number goes a row lower when it would touch the answer's.
    const bool close = std::fabs(X(to) - X(from)) < 0.6f;
    p.ticks.push_back({X(from), from, true, close ? 1 : 0});
    p.ticks.push_back({X(to), to, true, 0, true});
    p.jumpText = std::string(OperationSymbol(op)) + std::to_string(second);
    p.extent = {width, box.y};
    return p;
  }
  // ×: first rows of second; ÷: the first number's dots as `second` groups of `right`. Laid
  // along the picture's length whichever way round draws the dots bigger (the picture is wide).
  const bool div = op == Operation::Div;
  const int lines = std::max(0, div ? second : first);
  const int each = std::max(0, div ? right : second);
  p.kind = div ? Kind::Groups : Kind::Array;
  if (lines == 0 || each == 0) return p;  // nothing times something: no dots at all
  const float gap = div ? 0.6f : 0.0f;
  Grid asRows{lines, each, false, gap, 0};
  Grid asColumns{each, lines, false, 0, gap};
  asRows.Fit(box, largest);
  asColumns.Fit(box, largest);
  const bool rows = asRows.pitch >= asColumns.pitch;
  const Grid& g = rows ? asRows : asColumns;
  for (int l = 0; l < lines; ++l)
    for (int e = 0; e < each; ++e) p.dots.push_back({rows ? g.At(l, e) : g.At(e, l), div ? l % 2 : 0, false});
  p.dotSize = g.pitch * (1 - kDotGap);
  p.extent = {g.Width(), g.Height()};
  return p;
}

}  // namespace ss
