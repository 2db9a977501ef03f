/*
 * Draws the days page: two dot plots from the summary's days, then lines of totals, then how many
 * facts were fluent at three moments. Plot takes the value to draw as a function, so the count and
 * the percentage share one layout. The fluency figures don't come from the summary: FluentBy works
 * them out again from the raw answers. Summary and answers should therefore describe the same
 * child, or everyone.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "learning/LocalTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/GrownUpsPages.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

constexpr int kOrder = 30;
constexpr float kPlotWidth = 4.6f;
constexpr float kPlotHeight = 0.85f;

TextLabel& Text(Scene& scene, GameObject& parent, const std::string& text, Vec2 at, float size,
                TextLabel::Align align = TextLabel::Align::Center) {
  GameObject& o = ui::MakeLabel(scene, &parent, "Text", text, at, size);
  auto& l = *o.Get<TextLabel>();
  l.align = align;
  // Two above the card and one above the dots, so text stays on top of both.
  l.sortingOrder = kOrder + 2;
  return l;
}

// One dot per day at its value's height (none on a day without answers), on a card, with the
// top value written beside the top and the first day of each week under it.
void Plot(Scene& scene, GameObject& page, const std::string& title, float y, const std::vector<DayTally>& days,
          float top, const std::string& topText, float (*value)(const DayTally&), std::int64_t now) {
  Text(scene, page, title, {-2.55f, y + 1.0f}, 0.28f, TextLabel::Align::Left).bold = true;
  GameObject& card = page.AddChild("Plot");
  card.localPosition = {0.15f, y, 0};
  ui::AddSprite(card, "answer_card", "", {kPlotWidth + 0.4f, 1.5f}, kOrder, Space::Screen);
  Text(scene, card, topText, {-kPlotWidth / 2 - 0.25f, kPlotHeight / 2}, 0.2f, TextLabel::Align::Right);
  Text(scene, card, "0", {-kPlotWidth / 2 - 0.25f, -kPlotHeight / 2}, 0.2f, TextLabel::Align::Right);
  const int n = static_cast<int>(days.size());
  // The max keeps an empty list from dividing by zero. With 28 days a step is about 0.164, a
  // little wider than the 0.15 dot, so neighbouring dots don't touch.
  const float step = kPlotWidth / static_cast<float>(std::max(n, 1));
  for (int i = 0; i < n; ++i) {
    // The half step puts the dot in the middle of its day's slot; the first of 28 days lands at
    // about -2.22.
    const float x = -kPlotWidth / 2 + step * (static_cast<float>(i) + 0.5f);
    const DayTally& d = days[static_cast<std::size_t>(i)];
    if (d.answers > 0) {
      // A top of 0 would divide by zero, so it gives height 0. With a top of 20, a day of 12
      // answers gives 0.6, which is 0.51 above the plot's lower edge.
      const float v = top > 0 ? std::clamp(value(d) / top, 0.0f, 1.0f) : 0;
      GameObject& dot = card.AddChild("Dot");
      dot.localPosition = {x, -kPlotHeight / 2 + v * kPlotHeight, 0};
      ui::AddSprite(dot, "fact_right", "", {0.15f, 0.15f}, kOrder + 1, Space::Screen).tint = Color::Hex(0x2f80ed);
    }
    // Days are counted back from the last entry, which is today. For 28 days the remainder is 6 at
    // i = 0, 7, 14 and 21, and i = 27 gets the word for today.
    if ((n - 1 - i) % 7 == 6 || i == n - 1) {
      // The date is found by going back whole spans of 24 hours from now, so the list must hold
      // one entry per day, oldest first, without gaps.
      const std::int64_t when = now - static_cast<std::int64_t>(n - 1 - i) * 24 * 3600;
      // Translators: a day under the plot, strftime's way; %b is in English, so a number is kinder.
      // xgettext:no-c-format
      Text(scene, card, i == n - 1 ? Tr("today") : FormatLocalTime(when, Tr("%d %b")), {x, -kPlotHeight / 2 - 0.5f}, 0.18f);
    }
  }
}

// Facts fluent, every operation together, by the tries made up to `until`.
int FluentBy(const std::vector<AnswerRecord>& answers, const FactFluency& fluency, std::int64_t until) {
  // The state is worked out afresh from the tries up to that moment, inclusive. A fact that was
  // fluent then but has slipped since still counts in the older figure.
  std::vector<AnswerRecord> before;
  for (const AnswerRecord& r : answers)
    if (r.time <= until) before.push_back(r);
  int n = 0;
  for (const Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div})
    for (const auto& [fact, d] : fluency.Facts(before, op)) n += d.state == FactState::Fluent;
  return n;
}

}  // namespace

void BuildDaysPage(Scene& scene, GameObject& page, const Summary& summary, std::int64_t now,
                   const std::vector<AnswerRecord>& answers, const FactFluency& fluency) {
  Text(scene, page, Mark("The last four weeks"), {0, 2.7f}, 0.34f).bold = true;
  // The busiest day sets the scale, so its dot touches the top of the plot and the number beside
  // it is that day's count. With no answers at all it stays 0 and no dots are drawn.
  int most = 0;
  for (const DayTally& d : summary.days) most = std::max(most, d.answers);
  Plot(scene, page, Mark("Answers a day"), 1.35f, summary.days, static_cast<float>(most), std::to_string(most),
       [](const DayTally& d) { return static_cast<float>(d.answers); }, now);
  // xgettext:no-c-format
  Plot(scene, page, Mark("Right answers (%)"), -1.0f, summary.days, 100, "100",
       [](const DayTally& d) { return d.answers ? 100.0f * static_cast<float>(d.right) / static_cast<float>(d.answers) : 0.0f; },
       now);

  const std::string median = ShownDecimal(summary.medianSeconds, 1);
  // The check avoids dividing by zero, and 100.0 keeps the division from dropping its fraction: 17
  // right of 23 is 73.9, shown as 74.
  const int percent = summary.answers ? static_cast<int>(std::lround(100.0 * summary.right / summary.answers)) : 0;
  const std::string lines[] = {
      Fill(Tr("Rounds played: {0}"), {std::to_string(summary.rounds)}),
      // xgettext:no-c-format
      Fill(Tr("Answers: {0} ({1} % right)"), {std::to_string(summary.answers), std::to_string(percent)}),
      summary.answers ? Fill(Tr("Median time per answer: {0} s"), {median}) : Tr("Median time per answer: no answers yet"),
  };
  // The three lines stand at -2.75, -3.25 and -3.75; the fluency text below carries on the same
  // step at -4.25.
  for (int i = 0; i < 3; ++i)
    Text(scene, page, lines[i], {-2.5f, -2.75f - 0.5f * static_cast<float>(i)}, 0.3f, TextLabel::Align::Left);
  // Facts fluent over time: today, a week ago and four weeks ago.
  constexpr std::int64_t kWeek = 7 * 24 * 3600;
  // Each figure goes through the whole answer history again. Tries stamped later than now are left
  // out even of today's figure.
  Text(scene, page,
       Fill(Tr("Facts fluent: {0} (a week ago {1}, four weeks ago {2})"),
            {std::to_string(FluentBy(answers, fluency, now)), std::to_string(FluentBy(answers, fluency, now - kWeek)),
             std::to_string(FluentBy(answers, fluency, now - 4 * kWeek))}),
       {-2.5f, -4.25f}, 0.3f, TextLabel::Align::Left)
      .wrapWidth = 5.1f;
}

}  // namespace ss
