// seed_records DIR [DAYS]: fills DIR's settings store with DAYS days (default 7) of answer
// records played by the autoplay bot, headless, each day a few rounds of other grades and
// operations and a steadier hand as the days go by. The dates come from a stand-in wall clock
// ending now, so the grown-ups' corner has a week to show. For screenshots and trying the corner.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "autoplay/Autoplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "settings/GlobalVariables.h"

int main(int argc, char** argv) {
  const int days = argc > 2 ? std::atoi(argv[2]) : 7;
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || days < 1) {
    std::fprintf(stderr, "usage: seed_records DIR [DAYS]\n");
    return 2;
  }
  ss::Log log;
  log.SetEcho(false);
  auto store = ss::SettingsStore::Open(argv[1], log);
  struct Plan {
    int grade;
    const char* op;
  };
  const Plan plans[] = {{3, "mul"}, {1, "add"}, {3, "mul"}, {2, "sub"}, {4, "div"}, {3, "add"}, {4, "mul"}};
  const std::int64_t today = static_cast<std::int64_t>(std::time(nullptr));
  for (int d = days - 1; d >= 0; --d) {
    // Each day's play starts two hours before this hour of the day and takes as long as its frames say.
    double clock = static_cast<double>(today - static_cast<std::int64_t>(d) * 24 * 3600 - 2 * 3600);
    for (int round = 0; round < 2; ++round) {
      const Plan& p = plans[static_cast<std::size_t>((days - 1 - d) * 2 + round) % std::size(plans)];
      ss::Globals::Reset();
      ss::Engine engine(log, *store, static_cast<std::uint64_t>(1000 + d * 10 + round));
      engine.wallClock = [&clock] { return static_cast<std::int64_t>(clock); };
      ss::RegisterGameScenes(engine);
      const float accuracy = 0.45f + 0.07f * static_cast<float>(days - 1 - d);
      ss::Autoplay bot(engine, {accuracy, p.grade, p.op, 1, "Robo"}, static_cast<std::uint64_t>(d * 7 + round));
      engine.beforeFrame = [&bot] { bot.Tick(); };
      if (!engine.Start(0)) return 1;
      for (int f = 0; f < 60 * 600 && engine.Step(ss::Engine::kFixedFrameTime); ++f) clock += ss::Engine::kFixedFrameTime;
      engine.Finish();
      clock += 300;
    }
  }
  std::printf("seed_records: %d days of rounds in %s\n", days, store->Path().c_str());
  return 0;
}
