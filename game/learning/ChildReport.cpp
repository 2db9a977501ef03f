/*
 * Turns one child's answers and rounds into the report's figures. It relies on the answers being
 * oldest first: the ends of the list give the period, the last grade seen for an operation picks
 * its fact set, and the weekly loop walks the list once. The operation reports are built first,
 * because the weekly counts and the facts to practise next both work from their sets. Building a
 * set goes through the shared Globals, so the grade and operation are noted before and put back
 * after.
 */
#include "learning/ChildReport.h"

#include <algorithm>
#include <optional>
#include <set>

#include "learning/LocalTime.h"
#include "learning/PracticePlan.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"

namespace ss {

namespace {

constexpr std::int64_t kWeek = 7 * 24 * 3600;

std::optional<std::string> ChosenName() {
  if (Globals::opAdd) return "add";
  if (Globals::opSub) return "sub";
  if (Globals::opMult) return "mul";
  if (Globals::opDiv) return "div";
  return std::nullopt;
}

// Counts over the set, so a fluent fact outside it adds nothing, and a fact of the set without
// answers is missing from the map and counts as not fluent. Each call regroups the whole answer
// list.
int Fluent(const std::vector<AnswerRecord>& answers, const OperationReport& o, const FactFluency& fluency) {
  const auto facts = fluency.Facts(answers, o.op);
  int n = 0;
  for (const Fact& f : o.set) {
    const auto found = facts.find({f.first, f.second});
    n += found != facts.end() && found->second.state == FactState::Fluent;
  }
  return n;
}

}  // namespace

ChildReport MakeChildReport(const std::vector<AnswerRecord>& answers, const std::vector<RoundRecord>& rounds,
                            const std::string& nickname, const FactFluency& fluency) {
  ChildReport report;
  report.nickname = nickname;
  if (answers.empty()) return report;
  report.from = answers.front().time;
  report.to = answers.back().time;

  // Each operation played, at the grade it was last played in.
  const int keptGrade = Globals::grade;
  const auto keptOp = ChosenName();
  for (const Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div}) {
    int grade = 0;
    // Runs to the end on purpose: a later answer overwrites the grade, and a grade still 0 means
    // the operation was not played.
    for (const AnswerRecord& r : answers)
      if (r.op == op) grade = r.grade;
    if (grade == 0) continue;
    OperationReport o;
    o.op = op;
    o.grade = grade;
    // PlanFacts is given no grade, so the choice must come first. When it fails the set stays
    // empty, and the operation adds no fluent facts and nothing to practise next.
    if (ChooseGradeAndOperation(grade, OperationName(op))) o.set = PlanFacts(op);
    for (const auto& [fact, d] : fluency.Facts(answers, op)) o.states[fact] = d.state;
    o.fluent = Fluent(answers, o, fluency);
    report.ops.push_back(std::move(o));
  }
  if (keptGrade != 0 && keptOp) ChooseGradeAndOperation(keptGrade, *keptOp);
  else Globals::grade = keptGrade;

  // Week by week from the first answer; the facts fluent are counted from the answers up to the
  // week's end, so a fact forgotten later falls back.
  const std::int64_t weeks = (report.to - report.from) / kWeek + 1;
  // 30 weeks of play give 30 - 26 = 4: weeks 0 to 3 make no point, but the loop still runs through
  // them to fill `sofar`.
  const std::int64_t firstWeek = std::max<std::int64_t>(0, weeks - static_cast<std::int64_t>(ChildReport::kWeeks));
  std::size_t upTo = 0;
  std::vector<AnswerRecord> sofar;
  for (std::int64_t w = 0; w < weeks; ++w) {
    const std::int64_t end = report.from + (w + 1) * kWeek;
    WeekPoint p;
    for (; upTo < answers.size() && answers[upTo].time < end; ++upTo) {
      const AnswerRecord& r = answers[upTo];
      sofar.push_back(r);
      if (r.passed) continue;
      ++p.answers;
      p.right += r.right;
    }
    if (w < firstWeek) continue;
    for (const OperationReport& o : report.ops) p.fluent += Fluent(sofar, o, fluency);
    report.weeks.push_back(p);
  }

  std::set<std::string> days;
  for (const AnswerRecord& r : answers) days.insert(FormatLocalTime(r.time, "%Y-%m-%d"));
  report.days = static_cast<int>(days.size());
  std::map<std::int64_t, std::int64_t> lastOfRound;
  // A round without answers gets no entry here and so adds no time below.
  for (const AnswerRecord& r : answers) lastOfRound[r.round] = std::max(lastOfRound[r.round], r.time);
  std::int64_t seconds = 0;
  for (const RoundRecord& r : rounds)
    if (const auto found = lastOfRound.find(r.id); found != lastOfRound.end() && found->second >= r.time)
      seconds += found->second - r.time;
  // To the nearest minute: 89 s gives 119 / 60 = 1, 90 s gives 120 / 60 = 2.
  report.minutes = static_cast<int>((seconds + 30) / 60);

  // Next: facts not yet known, then right but slow ones, then facts of the set not tried, in the
  // order a child learns them.
  for (const FactState wanted : {FactState::NotYet, FactState::Slow, FactState::Untried})
    for (const OperationReport& o : report.ops)
      for (const Fact& f : o.set) {
        if (report.next.size() >= ChildReport::kNext) return report;
        const auto found = o.states.find({f.first, f.second});
        const FactState s = found == o.states.end() ? FactState::Untried : found->second;
        if (s == wanted) report.next.push_back({o.op, f, s});
      }
  return report;
}

}  // namespace ss
