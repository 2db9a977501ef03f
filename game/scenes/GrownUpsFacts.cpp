#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "learning/FactFluency.h"
#include "menus/FactGridTouch.h"
#include "menus/ButtonSound.h"
#include "menus/GrownUpsCorner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/GrownUpsPages.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

constexpr int kOrder = 30;
// The axes' numbers: at 0.46 units a digit is 12 px high in a 360x640 window, in ink on the
// page (far above 4.5:1); a digit is about 0.6 of that wide.
constexpr float kNumber = 0.46f;
constexpr float kDigit = kNumber * 0.6f;
constexpr float kGridTop = 1.45f, kGridBottom = -2.75f, kGridWidth = 5.4f, kRowLabels = 0.6f;

// One hue, three clearly different lightnesses (so the shade reads in grey as well), and a mark
// of its own for each state: the shade is never the only sign.
Color ShadeOf(FactState s) {
  switch (s) {
    case FactState::Untried: return Color::White();
    case FactState::NotYet: return Color::Hex(0xfbe3c4);
    case FactState::Slow: return Color::Hex(0x8fcfc5);
    case FactState::Fluent: return Color::Hex(0x1f6f64);
  }
  return Color::White();
}

const char* MarkOf(FactState s) {
  switch (s) {
    case FactState::NotYet: return "fact_wrong";
    case FactState::Slow: return "fact_mixed";
    case FactState::Fluent: return "fact_right";
    case FactState::Untried: break;
  }
  return "";
}

const char* NameOf(FactState s) {
  switch (s) {
    case FactState::NotYet: return Mark("not yet");
    case FactState::Slow: return Mark("right but slow");
    case FactState::Fluent: return Mark("fluent");
    case FactState::Untried: break;
  }
  return Mark("not tried");
}

// More tries, a bigger mark: one try, two to four, five or more.
float MarkScale(int tries) { return tries >= 5 ? 0.86f : tries >= 2 ? 0.64f : 0.44f; }

// The heading as marked, translated where it is shown: one text, so that each language orders
// and punctuates it; {0} is the operation's sign, {1} the times sign.
struct Axes {
  int rowsFrom, rowsTo, colsFrom, colsTo;  ///< inclusive
  const char* heading;
};

using Facts = std::map<std::pair<int, int>, FactDetail>;

// The tables as far as any grade draws them, but no bigger than the facts tried call for.
Axes AxesOf(Operation op, const Facts& facts) {
  int maxRow = 0, maxCol = 0;
  for (const auto& [fact, detail] : facts) {
    maxRow = std::max(maxRow, fact.first);
    maxCol = std::max(maxCol, fact.second);
  }
  switch (op) {
    // Translators: the heading of a grid of facts; {0} is the plus sign.
    case Operation::Add: return {0, std::clamp(maxRow, 9, 18), 0, std::clamp(maxCol, 9, 18), Mark("Addition:  row {0} column")};
    // Translators: the heading of a grid of facts; {0} is the minus sign.
    case Operation::Sub: return {0, std::clamp(maxRow, 9, 18), 0, std::clamp(maxCol, 9, 18), Mark("Subtraction:  row {0} column")};
    // Translators: the heading of a grid of facts; {0} is the times sign.
    case Operation::Mul: return {0, std::clamp(maxRow, 10, 12), 0, std::clamp(maxCol, 10, 12), Mark("Multiplication:  row {0} column")};
    case Operation::Div: break;
  }
  // Division by divisor (rows) and quotient (columns), so it reads like the times table it undoes.
  int maxQuotient = 0;
  for (const auto& [fact, detail] : facts)
    if (fact.second > 0) maxQuotient = std::max(maxQuotient, fact.first / fact.second);
  // Translators: the heading of a grid of facts; {0} is the divided-by sign, {1} the times sign.
  return {1, 12, 0, std::clamp(maxQuotient, 10, 20), Mark("Division:  row {1} column {0} row")};
}

std::string Seconds(float s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(s));
  return buf;
}

// A number of seconds and its unit stay on one line: the space after each one shown is a
// no-break space, whatever the language's pattern puts after it.
std::string KeepUnits(std::string text, const std::vector<std::string>& numbers) {
  for (const std::string& n : numbers)
    for (std::size_t at = text.find(n + " "); at != std::string::npos; at = text.find(n + " ", at + n.size()))
      text.replace(at + n.size(), 1, "\u00a0");
  return text;
}

// "6 × 7: right but slow. Last tries: missed, right in 4.2 s, right in 3.6 s. Median thinking
// time: 3.9 s."
std::string DetailOf(Operation op, std::pair<int, int> fact, const FactDetail& d) {
  const std::string name = std::to_string(fact.first) + " " + OperationSymbol(op) + " " + std::to_string(fact.second);
  std::string tries;
  std::vector<std::string> numbers;
  for (const AnswerRecord& r : d.last) {
    if (!tries.empty()) tries += ", ";
    if (r.passed)
      tries += Tr("let pass");
    else if (!r.right)
      tries += Tr("missed");
    else
      tries += Fill(Tr("right in {0} s"), {numbers.emplace_back(Seconds(r.thinkSeconds >= 0 ? r.thinkSeconds : r.seconds))});
  }
  if (d.medianThink < 0)
    return KeepUnits(Fill(Tr("{0}: {1}. Last tries: {2}."), {name, Tr(NameOf(d.state)), tries}), numbers);
  numbers.push_back(Seconds(d.medianThink));
  return KeepUnits(Fill(Tr("{0}: {1}. Last tries: {2}. Median thinking time: {3} s."),
                        {name, Tr(NameOf(d.state)), tries, numbers.back()}),
                   numbers);
}

void Cell(GameObject& grid, Vec2 at, float size, FactState state, int tries) {
  GameObject& cell = grid.AddChild("Cell");
  cell.localPosition = {at.x, at.y, 0};
  ui::AddSprite(cell, "cell", "", {size, size}, kOrder, Space::Screen).tint = ShadeOf(state);
  if (state == FactState::Untried) return;
  GameObject& mark = cell.AddChild("Mark");
  const float m = size * MarkScale(tries);
  ui::AddSprite(mark, MarkOf(state), "", {m, m}, kOrder + 1, Space::Screen);
}

void Grid(Scene& scene, GameObject& page, Operation op, const Facts& facts, GrownUpsCorner& corner) {
  GameObject& grid = page.AddChild(std::string("Grid.") + OperationName(op));
  corner.grids.push_back(grid.Handle());
  // Each grid its own line, so a fact of another grid is never left showing under this one.
  GameObject& line = ui::MakeLabel(scene, &grid, "FactDetail", Tr("Touch a square to see that fact."), {0, -3.12f}, 0.3f);
  auto& detail = *line.Get<TextLabel>();
  detail.wrapWidth = 5.3f;
  detail.sortingOrder = kOrder;
  const Axes a = AxesOf(op, facts);
  const int rows = a.rowsTo - a.rowsFrom + 1, cols = a.colsTo - a.colsFrom + 1;
  const float cell = std::min((kGridWidth - kRowLabels) / static_cast<float>(cols),
                              (kGridTop - kGridBottom) / static_cast<float>(rows));
  const float left = -kGridWidth / 2 + kRowLabels + (kGridWidth - kRowLabels - cell * static_cast<float>(cols)) / 2;
  // Numbers big enough to read are wider than a small square: then every other one is written.
  const float widest = kDigit * static_cast<float>(std::to_string(a.colsTo).size()) + 0.06f;
  const int colStep = static_cast<int>(std::ceil(widest / cell)), rowStep = static_cast<int>(std::ceil(0.3f / cell));
  GameObject& heading = ui::MakeLabel(scene, &grid, "Axes",
                                      Fill(Tr(a.heading), {OperationSymbol(op), OperationSymbol(Operation::Mul)}),
                                      {0, kGridTop + 0.55f}, 0.3f);
  heading.Get<TextLabel>()->bold = true;
  heading.Get<TextLabel>()->sortingOrder = kOrder;
  for (int c = 0; c < cols; c += colStep) {
    GameObject& l = ui::MakeLabel(scene, &grid, "Col", std::to_string(a.colsFrom + c),
                                  {left + cell * (static_cast<float>(c) + 0.5f), kGridTop + 0.2f}, kNumber);
    l.Get<TextLabel>()->sortingOrder = kOrder;
    l.Get<TextLabel>()->bold = true;
  }
  auto& touch = grid.Add<FactGridTouch>();
  touch.first = {left + cell * 0.5f, kGridTop - cell * 0.5f};
  touch.cell = cell;
  touch.rows = rows;
  touch.cols = cols;
  touch.line = RefOf(&detail);
  for (int r = 0; r < rows; ++r) {
    const float y = kGridTop - cell * (static_cast<float>(r) + 0.5f);
    if (r % rowStep == 0) {
      GameObject& l = ui::MakeLabel(scene, &grid, "Row", std::to_string(a.rowsFrom + r),
                                    {left - kRowLabels / 2, y}, kNumber);
      l.Get<TextLabel>()->sortingOrder = kOrder;
      l.Get<TextLabel>()->bold = true;
    }
    for (int c = 0; c < cols; ++c) {
      const int row = a.rowsFrom + r, col = a.colsFrom + c;
      // Division facts are kept as dividend and divisor; the grid shows divisor and quotient.
      const std::pair<int, int> key = op == Operation::Div ? std::pair{row * col, row} : std::pair{row, col};
      const auto found = facts.find(key);
      const FactState state = found == facts.end() ? FactState::Untried : found->second.state;
      Cell(grid, {left + cell * (static_cast<float>(c) + 0.5f), y}, cell * 0.94f, state,
           found == facts.end() ? 0 : found->second.tries);
      const std::string name = std::to_string(key.first) + " " + OperationSymbol(op) + " " + std::to_string(key.second);
      touch.details[{r, c}] = found == facts.end() ? Fill(Tr("{0}: not tried yet."), {name})
                                                   : DetailOf(op, key, found->second);
    }
  }
  touch.empty = Tr("Touch a square to see that fact.");
}

void Legend(Scene& scene, GameObject& page) {
  const FactState states[] = {FactState::Untried, FactState::NotYet, FactState::Slow, FactState::Fluent};
  for (int i = 0; i < 4; ++i) {
    GameObject& row = page.AddChild("Legend");
    row.localPosition = {i % 2 ? 0.35f : -2.35f, i < 2 ? -3.65f : -4.15f, 0};
    Cell(row, {0.2f, 0}, 0.4f, states[i], 3);
    GameObject& l = ui::MakeLabel(scene, &row, "Text", NameOf(states[i]), {0.5f, 0}, 0.32f);
    l.Get<TextLabel>()->align = TextLabel::Align::Left;
    l.Get<TextLabel>()->sortingOrder = kOrder;
  }
  GameObject& note = ui::MakeLabel(scene, &page, "LegendNote", "A bigger mark: more tries.", {0, -4.6f}, 0.28f);
  note.Get<TextLabel>()->sortingOrder = kOrder;
}

}  // namespace

void BuildFactsPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, const std::vector<AnswerRecord>& answers,
                    const FactFluency& fluency) {
  const Operation ops[] = {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div};
  const char* paints[] = {menu::kGreen, menu::kOrange, menu::kPurple, menu::kPink};
  for (int i = 0; i < 4; ++i) {
    GameObject& button = ui::MakeButton(scene, &page, std::string("Op.") + OperationName(ops[i]), "",
                                        {-1.95f + 1.3f * static_cast<float>(i), 2.5f}, {0.8f, 0.8f}, paints[i],
                                        [&corner, &scene, i] {
                                          ButtonSound::Click(scene);
                                          corner.ShowGrid(i);
                                        },
                                        std::string("op_") + OperationName(ops[i]));
    corner.gridButtons.push_back(button.Handle());
    Grid(scene, page, ops[i], fluency.Facts(answers, ops[i]), corner);
  }
  Legend(scene, page);
}

}  // namespace ss
