#include <algorithm>
#include <string>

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

// One hue, three clearly different lightnesses (so the shade reads in grey as well), and a mark
// of its own for each band: the shade is never the only sign.
Color ShadeOf(FactBand b) {
  switch (b) {
    case FactBand::Untried: return Color::White();
    case FactBand::MostlyWrong: return Color::Hex(0xfbe3c4);
    case FactBand::Mixed: return Color::Hex(0x8fcfc5);
    case FactBand::MostlyRight: return Color::Hex(0x1f6f64);
  }
  return Color::White();
}

// Cell returns before asking for the mark of an untried fact, so only the three tried bands reach
// this from there.
const char* MarkOf(FactBand b) {
  switch (b) {
    case FactBand::MostlyWrong: return "fact_wrong";
    case FactBand::Mixed: return "fact_mixed";
    case FactBand::MostlyRight: return "fact_right";
    case FactBand::Untried: break;
  }
  return "";
}

// More tries, a bigger mark: one try, two to four, five or more.
float MarkScale(int tries) { return tries >= 5 ? 0.86f : tries >= 2 ? 0.64f : 0.44f; }

// The heading as marked, translated where it is shown: one text, so that each language orders
// and punctuates it; {0} is the operation's sign, {1} the times sign.
struct Axes {
  int rowsFrom, rowsTo, colsFrom, colsTo;  ///< inclusive
  const char* heading;
};

// The tables as far as any grade draws them, but no bigger than the facts tried call for.
Axes AxesOf(Operation op, const std::map<std::pair<int, int>, FactTally>& facts) {
  int maxRow = 0, maxCol = 0;
  for (const auto& [fact, tally] : facts) {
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
  for (const auto& [fact, tally] : facts)
    if (fact.second > 0) maxQuotient = std::max(maxQuotient, fact.first / fact.second);
  // Translators: the heading of a grid of facts; {0} is the divided-by sign, {1} the times sign.
  return {1, 12, 0, std::clamp(maxQuotient, 10, 20), Mark("Division:  row {1} column {0} row")};
}

void Cell(Scene& scene, GameObject& grid, Vec2 at, float size, const FactTally& tally) {
  (void)scene;
  GameObject& cell = grid.AddChild("Cell");
  cell.localPosition = {at.x, at.y, 0};
  const FactBand band = BandOf(tally);
  ui::AddSprite(cell, "cell", "", {size, size}, kOrder, Space::Screen).tint = ShadeOf(band);
  // The white cell is already drawn, so an untried fact still holds its place in the grid.
  if (band == FactBand::Untried) return;
  GameObject& mark = cell.AddChild("Mark");
  // The mark scales with the cell: in a cell of 0.4, three tries give 0.4 * 0.64 = 0.256.
  const float m = size * MarkScale(tally.tries);
  ui::AddSprite(mark, MarkOf(band), "", {m, m}, kOrder + 1, Space::Screen);
}

void Grid(Scene& scene, GameObject& page, Operation op, const std::map<std::pair<int, int>, FactTally>& facts,
          GrownUpsCorner& corner) {
  GameObject& grid = page.AddChild(std::string("Grid.") + OperationName(op));
  corner.grids.push_back(grid.Handle());
  const Axes a = AxesOf(op, facts);
  const int rows = a.rowsTo - a.rowsFrom + 1, cols = a.colsTo - a.colsFrom + 1;
  const float cell = std::min(5.1f / static_cast<float>(cols + 1), 5.1f / static_cast<float>(rows + 1));
  const float left = -cell * static_cast<float>(cols) / 2 + cell * 0.4f, top = -0.9f + cell * static_cast<float>(rows) / 2;
  const float numberSize = std::min(cell * 0.62f, 0.3f);
  GameObject& heading = ui::MakeLabel(scene, &grid, "Axes",
                                      Fill(Tr(a.heading), {OperationSymbol(op), OperationSymbol(Operation::Mul)}),
                                      {0, top + cell * 0.35f + 0.38f}, 0.24f);
  heading.Get<TextLabel>()->bold = true;
  heading.Get<TextLabel>()->sortingOrder = kOrder;
  for (int c = 0; c < cols; ++c) {
    GameObject& l = ui::MakeLabel(scene, &grid, "Col", std::to_string(a.colsFrom + c),
                                  {left + cell * (static_cast<float>(c) + 0.5f), top + cell * 0.35f}, numberSize);
    l.Get<TextLabel>()->sortingOrder = kOrder;
  }
  for (int r = 0; r < rows; ++r) {
    const float y = top - cell * (static_cast<float>(r) + 0.5f);
    GameObject& l = ui::MakeLabel(scene, &grid, "Row", std::to_string(a.rowsFrom + r), {left - cell * 0.5f, y}, numberSize);
    l.Get<TextLabel>()->sortingOrder = kOrder;
    for (int c = 0; c < cols; ++c) {
      const int row = a.rowsFrom + r, col = a.colsFrom + c;
      // Division facts are kept as dividend and divisor; the grid shows divisor and quotient.
      const std::pair<int, int> key = op == Operation::Div ? std::pair{row * col, row} : std::pair{row, col};
      const auto found = facts.find(key);
      Cell(scene, grid, {left + cell * (static_cast<float>(c) + 0.5f), y}, cell * 0.94f,
           found == facts.end() ? FactTally{} : found->second);
    }
  }
}

void Legend(Scene& scene, GameObject& page) {
  struct Item {
    FactBand band;
    int tries;
    const char* text;
  };
  const Item items[] = {{FactBand::Untried, 0, Mark("not tried")},
                        {FactBand::MostlyWrong, 3, Mark("mostly missed")},
                        {FactBand::Mixed, 3, Mark("half right")},
                        {FactBand::MostlyRight, 3, Mark("mostly right")}};
  for (int i = 0; i < 4; ++i) {
    GameObject& row = page.AddChild("Legend");
    // Two by two: even items on the left, odd ones on the right, the first two in the upper line.
    row.localPosition = {i % 2 ? 0.35f : -2.35f, i < 2 ? -3.6f : -4.1f, 0};
    // Cell works out the band from the tally through BandOf and never sees the item's own band.
    // These counts (3, 2 or 0 right out of 3) must therefore fall in the band the text names;
    // check them whenever BandOf's limits change.
    const int right = items[i].band == FactBand::MostlyRight ? 3 : items[i].band == FactBand::Mixed ? 2 : 0;
    Cell(scene, row, {0.2f, 0}, 0.4f, {items[i].tries, right});
    GameObject& l = ui::MakeLabel(scene, &row, "Text", items[i].text, {0.5f, 0}, 0.21f);
    l.Get<TextLabel>()->align = TextLabel::Align::Left;
    l.Get<TextLabel>()->sortingOrder = kOrder;
  }
  GameObject& note = ui::MakeLabel(scene, &page, "LegendNote", "A bigger mark: more tries.", {0, -4.55f}, 0.22f);
  note.Get<TextLabel>()->sortingOrder = kOrder;
}

}  // namespace

void BuildFactsPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, const Summary& summary) {
  // The paints below are matched to the operations by position, so both arrays must keep the same
  // order and length.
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
    // An operation without any recorded facts still gets a complete grid from this empty map.
    // Skipping it would shift the later grids against their buttons.
    static const std::map<std::pair<int, int>, FactTally> kNone;
    const auto found = summary.facts.find(ops[i]);
    Grid(scene, page, ops[i], found == summary.facts.end() ? kNone : found->second, corner);
  }
  Legend(scene, page);
}

}  // namespace ss
