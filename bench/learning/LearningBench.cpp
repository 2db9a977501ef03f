// Whether the practice plan teaches: a simulated child (autoplay/SimulatedChild.h, a memory model
// stated there and not tuned to the plan) plays real multiplication rounds headless, five
// a week (one each weekday) for eight weeks, once with the round's own random sums and once with
// the practice plan, with the same seeds. Week by week it reports the share of the grade's facts
// fluent (FactFluency over the answer record, at the week's end) and the share of answers right,
// as a table, and draws both as an SVG plot.
//
//   learning_bench [--grade 3|4] [--seeds N] [--svg FILE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/SimulatedChild.h"
#include "learning/AnswerRecords.h"
#include "learning/FactFluency.h"
#include "learning/PracticePlan.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/UiInput.h"
#include "platform/store/SettingsStore.h"
#include "scenes/ProgramState.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"

namespace {

// Play makes one round per day, so a run is 8 * 5 = 40 rounds. Changing either number also means
// changing the "> 40" text in main, which is written out by hand.
constexpr int kWeeks = 8, kRoundsAWeek = 5;
// Taking off the remainder (28800) leaves midnight UTC, and 16 hours more gives 1,800,028,800.
// Adding whole multiples of kDay therefore keeps the same time of day.
constexpr std::int64_t kStart = 1'800'000'000 - 1'800'000'000 % 86400 + 16 * 3600;  // an afternoon
constexpr std::int64_t kDay = 86400;

struct Week {
  double fluent = 0;  ///< share of the grade's facts fluent at the week's end
  double right = 0;   ///< share of the week's answers right
};

// Play leaves exactly kWeeks entries in `weeks`, and main indexes them by week without checking
// the size.
struct Run {
  std::vector<Week> weeks;
  int roundsTo80 = -1;  ///< rounds until 80 % of the facts were fluent; -1: not within the run
};

// Counts over `facts`, not over the states found in the records, so a fact with no state still
// weighs in the total as not fluent. An empty list of facts gives 0 instead of a division by zero.
double FluentShare(const std::vector<ss::AnswerRecord>& records, const std::vector<ss::Fact>& facts) {
  const auto states = ss::FactFluency().Facts(records, ss::Operation::Mul);
  int fluent = 0;
  for (const ss::Fact& f : facts) {
    const auto it = states.find({f.first, f.second});
    // The test against end() must come first, as `it` may not be dereferenced when the fact has no
    // state. The bool adds 1 or 0.
    fluent += it != states.end() && it->second.state == ss::FactState::Fluent;
  }
  return facts.empty() ? 0 : static_cast<double>(fluent) / static_cast<double>(facts.size());
}

// Plays one child through the eight weeks. The store and the child live for the whole run, so the
// answer record and the child's memory carry on from round to round, while the engine and the bot
// are built anew for each. Called with the same seed for both values of `plan`, it gives the two
// runs the same child, engine and bot seeds, so the plan setting is what differs.
Run Play(int grade, bool plan, std::uint64_t seed) {
  ss::Log log;
  log.SetEcho(false);
  auto store = ss::SettingsStore::InMemory(log);
  ss::GrownUpSettings::Set(*store, ss::setting::kPracticePlan, plan ? 1 : 0);
  ss::SimulatedChild child(seed);
  Run run;
  // Index of the first record of the current week, so that the share right covers this week alone
  // while fluency looks at the whole record.
  std::size_t answersBefore = 0;
  int round = 0;
  for (int week = 0; week < kWeeks; ++week) {
    for (int d = 0; d < kRoundsAWeek; ++d) {
      // Weeks start seven days apart but have five rounds, which leaves a two-day gap: the last
      // round of the first week is day 4 and the next is day 7.
      const int day = week * 7 + d;
      ss::ResetProgramState();
      ss::ChooseGradeAndOperation(grade, "mul");
      // Rounds number 0 to 39, so seeds do not overlap: seed 2 covers 2000 to 2039 and seed 3
      // starts at 3000.
      ss::Engine engine(log, *store, seed * 1000 + static_cast<std::uint64_t>(round));
      // Captures the day by value and returns one fixed time for the whole round. It is the same
      // day number that child.Ask gets below, so the record's dates and the child's memory keep
      // step.
      engine.wallClock = [day] { return kStart + day * kDay; };
      ss::InstallUiInput(engine);
      engine.RegisterScene("SampleScene", 1, ss::BuildRoundScene);
      // An empty scene for the round to end in. The loop below stops once the active scene is no
      // longer SampleScene.
      engine.RegisterScene("EndScoreScreen", 2, [](ss::Scene&) {});
      engine.Start("SampleScene");
      ss::AutoplayOptions options{0.8f, grade, "mul", 1, "Bench", false};
      // The bot's answers come from the simulated child: whether it is right and how long it
      // thinks. The child is captured by reference, because a copy would lose what it learns when
      // the round ends.
      options.answer = [&child, day](int first, int second) {
        const ss::SimulatedChild::Answer a = child.Ask({first, second}, day);
        return std::make_pair(a.right, a.thinkSeconds);
      };
      ss::Autoplay bot(engine, options, seed * 1000 + static_cast<std::uint64_t>(round));
      // The limit of 24000 steps ends a round that never leaves SampleScene. The bot acts before
      // each engine step, so its input is there for that step.
      for (int f = 0; f < 60 * 400 && engine.ActiveScene().Name() == "SampleScene"; ++f) {
        bot.Tick();
        engine.Step(ss::Engine::kFixedFrameTime);
      }
      // Counted before the check below, so roundsTo80 is a number of rounds played and not an
      // index: reaching 80 % in the first round gives 1.
      ++round;
      // Once the mark is reached it stays, even if the share later falls below 80 %, and the
      // records need no further reading after each round.
      if (run.roundsTo80 < 0) {
        const auto records = ss::AnswerRecords(*store, log).Answers();
        if (FluentShare(records, ss::PlanFacts(ss::Operation::Mul)) >= 0.8) run.roundsTo80 = round;
      }
    }
    const auto records = ss::AnswerRecords(*store, log).Answers();
    int right = 0, answers = 0;
    for (std::size_t i = answersBefore; i < records.size(); ++i) {
      // A passed record counts neither as right nor as an answer. With 14 new records, 2 of them
      // passed and 9 right, the share is 9 / 12 = 0.75.
      if (records[i].passed) continue;
      right += records[i].right;
      ++answers;
    }
    // Takes the full size, passed records included, because it is a position in the list and not a
    // count of answers.
    answersBefore = records.size();
    run.weeks.push_back({FluentShare(records, ss::PlanFacts(ss::Operation::Mul)),
                         answers ? static_cast<double>(right) / answers : 0});
  }
  return run;
}

// Rounds to a whole percent, so 0.756 becomes "76 %".
std::string Percent(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.0f %%", v * 100);
  return buf;
}

// Both vectors need kWeeks entries, as the loops below index them up to that number.
void WriteSvg(const std::string& path, const std::vector<Week>& random, const std::vector<Week>& plan) {
  const int w = 640, h = 320, left = 50, right = 190, top = 20, bottom = 40;
  // Multiplies before dividing to keep the integer steps even: week index 1 lands at 50 + 400 * 1
  // / 7 = 107 and index 7 at 450. It needs kWeeks above 1.
  const auto x = [&](int week) { return left + (w - left - right) * week / (kWeeks - 1); };
  // SVG's y grows downwards, hence 1 - v: a share of 1 is at 20, 0.5 at 150 and 0 at 280.
  const auto y = [&](double v) { return top + static_cast<int>((h - top - bottom) * (1 - v)); };
  std::ofstream out(path);
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
      << "' font-family='sans-serif' font-size='12'>\n<rect width='100%' height='100%' fill='white'/>\n";
  for (int p = 0; p <= 100; p += 20) {
    out << "<line x1='" << left << "' x2='" << w - right << "' y1='" << y(p / 100.0) << "' y2='" << y(p / 100.0)
        << "' stroke='#ddd'/><text x='" << left - 6 << "' y='" << y(p / 100.0) + 4 << "' text-anchor='end'>" << p
        << " %</text>\n";
  }
  for (int k = 0; k < kWeeks; ++k)
    out << "<text x='" << x(k) << "' y='" << h - bottom + 16 << "' text-anchor='middle'>" << k + 1 << "</text>\n";
  out << "<text x='" << (left + w - right) / 2 << "' y='" << h - 6 << "' text-anchor='middle'>week</text>\n";
  // Colour tells plan from random, and the dash tells answers right from facts fluent.
  struct Line {
    const std::vector<Week>* weeks;
    bool fluent;
    const char* colour;
    const char* dash;
    const char* name;
  };
  const Line lines[] = {{&plan, true, "#1b7837", "", "plan: facts fluent"},
                        {&random, true, "#762a83", "", "random: facts fluent"},
                        {&plan, false, "#1b7837", "6,4", "plan: answers right"},
                        {&random, false, "#762a83", "6,4", "random: answers right"}};
  int legend = 0;
  for (const Line& l : lines) {
    out << "<polyline fill='none' stroke-width='2.5' stroke='" << l.colour << "' stroke-dasharray='" << l.dash
        << "' points='";
    for (int k = 0; k < kWeeks; ++k)
      out << x(k) << "," << y(l.fluent ? (*l.weeks)[k].fluent : (*l.weeks)[k].right) << " ";
    out << "'/>\n";
    // Marks as well as colours: a circle on the plan's points, a square on the random ones.
    for (int k = 0; k < kWeeks; ++k) {
      const int px = x(k), py = y(l.fluent ? (*l.weeks)[k].fluent : (*l.weeks)[k].right);
      // Compares addresses, not contents, so two runs with equal figures still get their own
      // marks.
      if (l.weeks == &plan)
        out << "<circle cx='" << px << "' cy='" << py << "' r='3.5' fill='" << l.colour << "'/>";
      else
        out << "<rect x='" << px - 3 << "' y='" << py - 3 << "' width='7' height='7' fill='" << l.colour << "'/>";
    }
    // Legend rows sit 20 apart, at 34, 54, 74 and 94, in the margin right of the plot.
    const int ly = top + 14 + 20 * legend++;
    out << "\n<line x1='" << w - right + 10 << "' x2='" << w - right + 34 << "' y1='" << ly << "' y2='" << ly
        << "' stroke-width='2.5' stroke='" << l.colour << "' stroke-dasharray='" << l.dash << "'/><text x='"
        << w - right + 38 << "' y='" << ly + 4 << "'>" << l.name << "</text>\n";
  }
  out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 3, grade = 3;
  std::string svg;
  for (int i = 1; i < argc; ++i) {
    // A flag without a value after it falls through to the usage message and exit code 2.
    if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) seeds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--grade") && i + 1 < argc) grade = std::atoi(argv[++i]) == 4 ? 4 : 3;
    else if (!std::strcmp(argv[i], "--svg") && i + 1 < argc) svg = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--seeds N] [--svg FILE]\n", argv[0]);
      return 2;
    }
  }
  // The grade is chosen before the facts are counted, as PlanFacts is given just the operation.
  ss::ResetProgramState();
  ss::ChooseGradeAndOperation(grade, "mul");
  const std::size_t facts = ss::PlanFacts(ss::Operation::Mul).size();
  // Index 0 holds the random runs and index 1 the plan runs.
  std::vector<Week> mean[2];
  for (auto& m : mean) m.assign(kWeeks, {});
  std::printf("grade %d multiplication: %zu facts; %d seeds; %d rounds a week for %d weeks\n\n", grade, facts, seeds,
              kRoundsAWeek, kWeeks);
  std::printf("rounds to 80 %% fluent, per seed (random / plan):");
  for (int s = 1; s <= seeds; ++s) {
    const Run random = Play(grade, false, static_cast<std::uint64_t>(s));
    const Run plan = Play(grade, true, static_cast<std::uint64_t>(s));
    for (int k = 0; k < kWeeks; ++k) {
      // Dividing each share as it is added leaves the mean at the end: 0.3, 0.6 and 0.9 over three
      // seeds give 0.1 + 0.2 + 0.3 = 0.6.
      mean[0][k].fluent += random.weeks[k].fluent / seeds;
      mean[0][k].right += random.weeks[k].right / seeds;
      mean[1][k].fluent += plan.weeks[k].fluent / seeds;
      mean[1][k].right += plan.weeks[k].right / seeds;
    }
    const auto rounds = [](int n) { return n < 0 ? std::string("> 40") : std::to_string(n); };
    std::printf(" %s / %s;", rounds(random.roundsTo80).c_str(), rounds(plan.roundsTo80).c_str());
  }
  std::printf("\n\n| week | fluent, random | fluent, plan | right, random | right, plan |\n|---|---|---|---|---|\n");
  for (int k = 0; k < kWeeks; ++k)
    std::printf("| %d | %s | %s | %s | %s |\n", k + 1, Percent(mean[0][k].fluent).c_str(),
                Percent(mean[1][k].fluent).c_str(), Percent(mean[0][k].right).c_str(),
                Percent(mean[1][k].right).c_str());
  if (!svg.empty()) WriteSvg(svg, mean[0], mean[1]);
  return 0;
}
