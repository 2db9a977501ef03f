/*
 * Draws two PDF documents with cairo: a report on one child and a sheet for a class. Both public
 * functions pass a drawing callback to Write, which owns the cairo surface and returns an empty
 * string on success or an error message. Positions are in points from the top left corner with y
 * growing downwards, and each callback carries its own y down the page, adding the height of what
 * it has just drawn. The drawing helpers count on black being the current colour and leave it
 * black again, so a new one that sets a colour must do the same.
 */
#include "ReportPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "learning/LocalTime.h"
#include "platform/core/Translate.h"

namespace ss {

namespace {

constexpr double kMargin = 42;
constexpr const char* kFont = "Andika";

struct Size {
  double w, h;
};
// Sizes are in PDF points, 72 to the inch: Letter is 8.5 by 11 inches, so 612 by 792. Any paper
// other than A4 gets Letter.
Size PageSize(Paper p) { return p == Paper::A4 ? Size{595.28, 841.89} : Size{612, 792}; }

const char* OperationTitle(Operation op) {
  switch (op) {
    case Operation::Add: return Tr("Addition");
    case Operation::Sub: return Tr("Subtraction");
    case Operation::Mul: return Tr("Multiplication");
    case Operation::Div: return Tr("Division");
  }
  return "";
}

const char* Sign(Operation op) {
  switch (op) {
    case Operation::Add: return "+";
    case Operation::Sub: return "−";
    case Operation::Mul: return "×";
    case Operation::Div: return "÷";
  }
  return "";
}

// `y` is the baseline, not the top of the text. `align` is the share of the text's width that lies
// left of `x`: 0 starts at `x`, 0.5 centres on it, 1 ends there. The font set here stays current
// afterwards, and Legend relies on that to measure its words.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, bool bold = false, double align = 0) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x - e.x_advance * align, y);
  cairo_show_text(cr, s.c_str());
}

/// One cell: open (not yet), half (right but slow), filled (fluent); untried a faint outline.
void Cell(cairo_t* cr, double x, double y, double s, FactState state) {
  // The inset keeps neighbouring outlines apart. Both it and the line width grow with the cell but
  // have a floor, so small cells still print: a side of 9 gives an inset of 0.72 and a line of
  // 0.63.
  const double inset = std::max(0.4, s * 0.08);
  cairo_set_line_width(cr, std::max(0.3, s * 0.07));
  cairo_rectangle(cr, x + inset, y + inset, s - 2 * inset, s - 2 * inset);
  switch (state) {
    case FactState::Untried:
      cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
      cairo_stroke(cr);
      break;
    case FactState::NotYet:
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
      cairo_stroke(cr);
      // The stroke has emptied the path, so the dot stands alone and the fill does not cover the
      // whole square.
      cairo_arc(cr, x + s / 2, y + s / 2, s * 0.12, 0, 6.2832);
      cairo_fill(cr);
      break;
    case FactState::Slow:
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
      cairo_stroke_preserve(cr);
      cairo_new_path(cr);
      cairo_set_source_rgb(cr, 0.45, 0.62, 0.78);
      // Only the lower half is filled, so the states can be told apart in a black and white print
      // too.
      cairo_rectangle(cr, x + inset, y + s / 2, s - 2 * inset, s / 2 - inset);
      cairo_fill(cr);
      break;
    case FactState::Fluent:
      cairo_set_source_rgb(cr, 0.1, 0.32, 0.5);
      cairo_fill(cr);
      break;
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
}

double Legend(cairo_t* cr, double x, double y) {
  const std::pair<FactState, const char*> items[] = {
      {FactState::NotYet, Tr("not yet")}, {FactState::Slow, Tr("right but slow")}, {FactState::Fluent, Tr("fluent")}};
  for (const auto& [state, word] : items) {
    Cell(cr, x, y - 9, 11, state);
    Text(cr, x + 15, y, word, 9);
    cairo_text_extents_t e;
    // Measured in the size 9 font that Text has just set; measuring before that call would use
    // whatever font was current.
    cairo_text_extents(cr, word, &e);
    x += 15 + e.x_advance + 16;
  }
  return x;
}

// The range of a grid: every number in the set and in the facts tried.
std::pair<int, int> Range(const OperationReport& o, bool first) {
  // With no facts at all these starting values survive and give hi - lo + 1 = -1000, which Grid
  // takes as nothing to draw.
  int lo = 1000, hi = -1;
  for (const Fact& f : o.set) {
    const int v = first ? f.first : f.second;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  for (const auto& [fact, s] : o.states) {
    const int v = first ? fact.first : fact.second;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return {lo, hi};
}

// The side of a grid's square: within `width`, and the grid within `height`.
double CellSide(const OperationReport& o, double width, double height) {
  const auto [r0, r1] = Range(o, true);
  const auto [c0, c1] = Range(o, false);
  // A grid shows at most 25 rows and 25 columns, counted from the smallest number; Grid and
  // GridHeight use the same limit and must change together with this one.
  const int rows = std::min(r1 - r0 + 1, 25), cols = std::min(c1 - c0 + 1, 25);
  // The 18 is the strip for the row numbers, the 30 the title lines above the squares. On A4 a
  // column is 245.64 wide, so 25 columns give (245.64 - 18) / 25, about 9.1, while 12 columns
  // would give nearly 19 and are held to 12. The max with 1 keeps an empty range from dividing by
  // zero or a negative count.
  return std::min({(width - 18) / std::max(cols, 1), 12.0, (height - 30) / std::max(rows, 1)});
}

void Grid(cairo_t* cr, const OperationReport& o, double x, double y, double width, double s) {
  Text(cr, x, y, Fill(Tr("Grade {0} · {1}"), {std::to_string(o.grade), OperationTitle(o.op)}), 11, true);
  Text(cr, x, y + 14, Fill(Tr("Facts fluent: {0} of {1}"), {std::to_string(o.fluent), std::to_string(o.set.size())}), 10);
  const auto [r0, r1] = Range(o, true);
  const auto [c0, c1] = Range(o, false);
  const int rows = std::min(r1 - r0 + 1, 25), cols = std::min(c1 - c0 + 1, 25);
  if (rows <= 0 || cols <= 0) return;
  (void)width;
  const double gx = x + 18, gy = y + 26;
  Text(cr, x, gy - 2, Sign(o.op), 8);
  // Numbers shrink with the squares, to 0.7 of the side and never above 7 points, so that
  // neighbours do not run together.
  for (int c = 0; c < cols; ++c) Text(cr, gx + c * s + s / 2, gy - 2, std::to_string(c0 + c), std::min(7.0, s * 0.7), false, 0.5);
  for (int r = 0; r < rows; ++r) {
    Text(cr, gx - 3, gy + r * s + s * 0.75, std::to_string(r0 + r), std::min(7.0, s * 0.7), false, 1);
    for (int c = 0; c < cols; ++c) {
      // A pair without a recorded state is drawn as untried, including pairs inside the rectangle
      // that are not in the grade's set.
      const auto found = o.states.find({r0 + r, c0 + c});
      Cell(cr, gx + c * s, gy + r * s, s, found == o.states.end() ? FactState::Untried : found->second);
    }
  }
}

// Must follow Grid's layout: the squares start 26 below `y`, and the other 4 are space beneath
// them.
double GridHeight(const OperationReport& o, double s) {
  const auto [r0, r1] = Range(o, true);
  return 30 + std::min(r1 - r0 + 1, 25) * s;
}

void Plot(cairo_t* cr, const ChildReport& r, double x, double y, double w, double h) {
  Text(cr, x, y, Tr("Week by week"), 11, true);
  const double top = y + 10, bottom = y + h - 14, left = x + 24, right = x + w - 24;
  int most = 5;
  // The left scale ends at the highest week rounded up to a multiple of five, and at 5 or more: 12
  // gives (12 + 4) / 5 * 5 = 15. Starting from 5 also keeps the divisions by `most` valid when
  // nothing is fluent yet.
  for (const WeekPoint& p : r.weeks) most = std::max(most, (p.fluent + 4) / 5 * 5);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, left - 3, top + 7, std::to_string(most), 7, false, 1);
  Text(cr, left - 3, bottom, "0", 7, false, 1);
  Text(cr, right + 3, top + 7, "100 %", 7);
  Text(cr, right + 3, bottom, "0 %", 7);
  const std::size_t n = r.weeks.size();
  // A single week is put in the middle, since n - 1 would be zero.
  const auto px = [&](std::size_t i) { return n <= 1 ? (left + right) / 2 : left + (right - left) * double(i) / double(n - 1); };
  // Thins out the week numbers on long plots: 20 weeks give a step of 2, so 1, 3, 5 and so on up
  // to 19.
  for (std::size_t i = 0; i < n; i += std::max<std::size_t>(1, n / 8))
    Text(cr, px(i), bottom + 10, std::to_string(i + 1), 7, false, 0.5);
  // Facts fluent: a solid line with round dots.
  cairo_set_source_rgb(cr, 0.1, 0.32, 0.5);
  cairo_set_line_width(cr, 1.6);
  for (std::size_t i = 0; i < n; ++i) {
    const double py = bottom - (bottom - top) * r.weeks[i].fluent / most;
    i ? cairo_line_to(cr, px(i), py) : cairo_move_to(cr, px(i), py);
  }
  cairo_stroke(cr);
  for (std::size_t i = 0; i < n; ++i) {
    cairo_arc(cr, px(i), bottom - (bottom - top) * r.weeks[i].fluent / most, 2, 0, 6.2832);
    cairo_fill(cr);
  }
  // Answers right: a dashed line with square dots.
  cairo_set_source_rgb(cr, 0.55, 0.35, 0.1);
  const double dash[] = {3, 2};
  cairo_set_dash(cr, dash, 2, 0);
  bool started = false;
  for (std::size_t i = 0; i < n; ++i) {
    // A week without answers has no percentage and would divide by zero. It is left out, and the
    // line runs straight from the week before to the week after.
    if (!r.weeks[i].answers) continue;
    // The multiplication by the plot's height comes first and is done in double, so 3 right of 4
    // lands at three quarters of the height instead of being cut to 0.
    const double py = bottom - (bottom - top) * r.weeks[i].right / r.weeks[i].answers;
    started ? cairo_line_to(cr, px(i), py) : cairo_move_to(cr, px(i), py);
    started = true;
  }
  cairo_stroke(cr);
  // The dash pattern belongs to the context, so without this reset later outlines would be dashed
  // too.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (r.weeks[i].answers) {
      const double py = bottom - (bottom - top) * r.weeks[i].right / r.weeks[i].answers;
      cairo_rectangle(cr, px(i) - 2, py - 2, 4, 4);
      cairo_fill(cr);
    }
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The key lies below the height `h`; the caller has to leave room for it.
  const double ly = y + h + 6;
  cairo_set_source_rgb(cr, 0.1, 0.32, 0.5);
  cairo_arc(cr, left + 4, ly - 3, 2.5, 0, 6.2832);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, left + 10, ly, Tr("facts fluent"), 9);
  cairo_set_source_rgb(cr, 0.55, 0.35, 0.1);
  cairo_rectangle(cr, left + 150, ly - 5.5, 5, 5);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, left + 158, ly, Tr("answers right (%)"), 9);
  Text(cr, right, ly, Tr("week"), 9, false, 1);
}

// Writes through a temporary beside `path`, renamed when cairo is done.
template <typename Draw>
std::string Write(const std::string& path, Paper paper, Draw draw) {
  const Size size = PageSize(paper);
  const std::string temp = path + ".part";
  cairo_surface_t* surface = cairo_pdf_surface_create(temp.c_str(), size.w, size.h);
  cairo_t* cr = cairo_create(surface);
  draw(cr, size);
  cairo_destroy(cr);
  // Finishing writes out what cairo still holds, so the status is read only after it; read
  // earlier, it would miss a failure in the last write. Drawing on a surface that could not be
  // created does nothing, so this one check covers that case as well.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  std::error_code ignored;
  if (status != CAIRO_STATUS_SUCCESS) {
    std::filesystem::remove(temp, ignored);
    return "cannot write '" + path + "': " + cairo_status_to_string(status);
  }
  // A document already at `path` is replaced only now, once the new one is complete. Despite its
  // name, `ignored` is tested here.
  std::filesystem::rename(temp, path, ignored);
  if (ignored) {
    std::filesystem::remove(temp, ignored);
    return "cannot write '" + path + "'";
  }
  return "";
}

std::string Day(std::int64_t t) { return FormatLocalTime(t, "%Y-%m-%d"); }

std::string FactText(Operation op, const Fact& f) {
  return std::to_string(f.first) + " " + Sign(op) + " " + std::to_string(f.second);
}

}  // namespace

std::string WriteReportPdf(const ChildReport& r, const std::string& path, Paper paper) {
  return Write(path, paper, [&](cairo_t* cr, Size size) {
    const double w = size.w - 2 * kMargin;
    double y = kMargin + 14;
    Text(cr, kMargin, y, Fill(Tr("How {0} is doing in Sum Splash"), {r.nickname}), 18, true);
    y += 18;
    if (r.from)
      Text(cr, kMargin, y, Fill(Tr("From {0} to {1}"), {Day(r.from), Day(r.to)}), 10);
    // Moves on even when the date line was left out, so the rest of the page keeps its place.
    y += 14;
    Text(cr, kMargin, y, Fill(Tr("Days played: {0}. Minutes played: {1}."), {std::to_string(r.days), std::to_string(r.minutes)}), 10);
    y += 22;
    // The grids, two side by side, in what the plot and the next facts leave of the page.
    const double colW = (w - 20) / 2;
    // Rounded up: three operations need two rows.
    const std::size_t gridRows = (r.ops.size() + 1) / 2;
    // Height for one row of grids, after taking off 26 for the legend, 150 and 70 for the plot and
    // the facts under it, and 14 for the gap after each row. On A4, `y` is 110 here, which leaves
    // 443.89; two rows get about 208 each.
    const double budget = (size.h - kMargin - y - 26 - 150 - 70) / static_cast<double>(std::max<std::size_t>(gridRows, 1)) - 14;
    for (std::size_t i = 0; i < r.ops.size(); i += 2) {
      double rowH = 0;
      for (std::size_t j = i; j < std::min(i + 2, r.ops.size()); ++j) {
        const double side = CellSide(r.ops[j], colW, budget);
        Grid(cr, r.ops[j], kMargin + static_cast<double>(j - i) * (colW + 20), y, colW, side);
        // The taller grid of the pair sets where the next row starts.
        rowH = std::max(rowH, GridHeight(r.ops[j], side));
      }
      y += rowH + 14;
    }
    Legend(cr, kMargin, y);
    y += 26;
    // Between 110 and 180 high, keeping 110 below it for the key and the next facts. On A4, a `y`
    // of 500 leaves 189.89 and gives 180; a `y` of 600 leaves 89.89 and gives 110.
    const double plotH = std::max(110.0, std::min(180.0, size.h - kMargin - y - 110));
    Plot(cr, r, kMargin, y, w, plotH);
    y += plotH + 36;
    Text(cr, kMargin, y, Tr("To practise next"), 11, true);
    y += 16;
    std::string next;
    for (const NextFact& n : r.next) next += (next.empty() ? "" : "     ") + FactText(n.op, n.fact);
    Text(cr, kMargin, y, next.empty() ? std::string(Tr("Play a round to begin.")) : next, 12);
  });
}

std::string WriteClassSheetPdf(const ClassSheet& sheet, const std::string& path, Paper paper) {
  return Write(path, paper, [&](cairo_t* cr, Size size) {
    const double w = size.w - 2 * kMargin;
    std::string classes;
    for (const HandIn& c : sheet.children)
      if (!c.classCode.empty() && classes.find(c.classCode) == std::string::npos)
        classes += (classes.empty() ? "" : ", ") + c.classCode;
    const std::vector<WeakFact> facts = sheet.Facts();
    const std::size_t children = sheet.children.size();
    constexpr double kCell = 9, kRow = 11, kNameW = 80, kDayW = 72, kLabelH = 26;
    // Rounded down to whole columns: on A4, (511.28 - 80 - 72) / 9 is 39.9, so 39 facts fit in a
    // band.
    const std::size_t perBand = static_cast<std::size_t>((w - kNameW - kDayW) / kCell);
    // Label strip, one row for each child and a gap: 25 children need 26 + 275 + 12 = 313.
    const double bandH = kLabelH + static_cast<double>(children) * kRow + 12;
    bool started = false;
    double y = 0;
    const auto header = [&](Operation op) {
      // The first page exists from the start, so only later headers end a page. The last page is
      // written when the surface is finished.
      if (started) cairo_show_page(cr);
      started = true;
      y = kMargin + 14;
      Text(cr, kMargin, y, Fill(Tr("Class sheet {0}"), {classes}), 16, true);
      Text(cr, kMargin + w, y, OperationTitle(op), 12, true, 1);
      y += 12;
      Legend(cr, kMargin, y + 12);
      y += 24;
    };
    for (const Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div}) {
      std::vector<WeakFact> mine;
      for (const WeakFact& f : facts)
        if (f.op == op) mine.push_back(f);
      // An operation without facts gets no page; each of the others starts on a new one.
      if (mine.empty()) continue;
      header(op);
      // Bands of facts, each with every child's row; a new page when the next band does not fit.
      for (std::size_t from = 0; from < mine.size(); from += perBand) {
        // With 25 children on A4 the bands start at 92 and 405; a third would end at 1031, past
        // the limit of 799.89, and goes to a new page.
        if (y + bandH > size.h - kMargin) header(op);
        const std::size_t to = std::min(mine.size(), from + perBand);
        for (std::size_t f = from; f < to; ++f) {
          cairo_save(cr);
          cairo_move_to(cr, 0, 0);
          cairo_translate(cr, kMargin + kNameW + static_cast<double>(f - from) * kCell + kCell * 0.75, y + kLabelH - 2);
          // A quarter turn anticlockwise, so the fact reads upwards over its column. The save and
          // restore around it keep the turn from reaching the rows below.
          cairo_rotate(cr, -1.5708);
          Text(cr, 0, 0, FactText(op, {mine[f].first, mine[f].second}), 6);
          cairo_restore(cr);
        }
        Text(cr, kMargin, y + kLabelH - 2, Tr("Child"), 8, true);
        Text(cr, kMargin + w, y + kLabelH - 2, Tr("Last day of play"), 7, true, 1);
        y += kLabelH;
        for (std::size_t i = 0; i < children; ++i) {
          const double ry = y + static_cast<double>(i) * kRow;
          // The stripe goes under the row, so it has to be drawn before the name and the cells.
          if (i % 2 == 0) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_rectangle(cr, kMargin, ry, w, kRow);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
          }
          Text(cr, kMargin, ry + kRow * 0.78, sheet.children[i].nickname, 8);
          for (std::size_t f = from; f < to; ++f)
            Cell(cr, kMargin + kNameW + static_cast<double>(f - from) * kCell, ry + (kRow - kCell) / 2, kCell,
                 sheet.StateOf(i, op, mine[f].first, mine[f].second));
          Text(cr, kMargin + w, ry + kRow * 0.78, sheet.LastDay(i), 7, false, 1);
        }
        y += static_cast<double>(children) * kRow + 12;
      }
      std::vector<WeakFact> weakest;
      // Asks for as many facts as there are, because the list mixes the operations: the first
      // eight overall might hold few or none of this one. The eight are then picked from those of
      // this operation.
      for (const WeakFact& f : sheet.Weakest(facts.size()))
        if (f.op == op && weakest.size() < 8) weakest.push_back(f);
      // Keeps the heading and its facts on one page: eight facts need 30 + 104 = 134.
      if (y + 30 + 13 * static_cast<double>(weakest.size()) > size.h - kMargin) header(op);
      y += 6;
      Text(cr, kMargin, y, Tr("The class's weakest facts"), 11, true);
      y += 15;
      for (const WeakFact& f : weakest) {
        Text(cr, kMargin, y, FactText(op, {f.first, f.second}), 10);
        Text(cr, kMargin + 80, y, Fill(Tr("not yet for {0} of {1} children"), {std::to_string(f.notYet), std::to_string(f.tried)}), 10);
        y += 13;
      }
      if (weakest.empty()) Text(cr, kMargin, y, Tr("Every fact tried is coming along."), 10);
    }
    // No operation had facts, so no header was drawn; the title still says whose sheet this is,
    // and `y` is set for the list below.
    if (!started) {
      Text(cr, kMargin, kMargin + 14, Fill(Tr("Class sheet {0}"), {classes}), 16, true);
      y = kMargin + 40;
    }
    // The files left out, one line each, so the teacher knows whose to ask for again.
    if (!sheet.refused.empty()) {
      // The list moves to a new page as a whole if it does not fit under what is already there.
      if (y + 30 + 11 * static_cast<double>(sheet.refused.size()) > size.h - kMargin) {
        cairo_show_page(cr);
        y = kMargin;
      }
      y += 18;
      Text(cr, kMargin, y, Tr("Files not read"), 11, true);
      y += 13;
      for (const std::string& line : sheet.refused) {
        if (y > size.h - kMargin) break;
        Text(cr, kMargin, y, line, 8);
        y += 11;
      }
    }
  });
}

}  // namespace ss
