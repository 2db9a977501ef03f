// Plays many rounds headless through the real menus with the autoplay bot, on a real store file,
// and checks that memory stays flat and every stored high-score table stays whole and sorted.
// Meant for a build with the address, leak and undefined-behaviour sanitizers.
//
//   soak [ROUNDS] [DATA_DIR]     exit 0 when every check holds
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "autoplay/Autoplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "scores/ScoreTable.h"
#include "settings/GlobalVariables.h"

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The twelve grade and operation pairs the menus offer, one after the other.
void ChooseNext(ss::Autoplay& bot, int round) {
  static const std::pair<int, const char*> kPairs[] = {{1, "add"}, {1, "sub"}, {2, "add"}, {2, "sub"},
                                                       {3, "add"}, {3, "sub"}, {3, "mul"}, {3, "div"},
                                                       {4, "add"}, {4, "sub"}, {4, "mul"}, {4, "div"}};
  const auto& [grade, op] = kPairs[round % 12];
  bot.Choose(grade, op);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string dir =
      argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / ("sumsplash-soak-" + std::to_string(getpid()))).string();
  // The store's page cache grows with its file, and the answer record makes the file grow every
  // round, up to SQLite's own bound of 2 MiB. Held small here, so that what the memory check sees
  // growing is the game's; statements or results the game failed to free would still count.
  sqlite3_soft_heap_limit64(128 * 1024);
  ss::Log log;
  log.SetEcho(false);
  auto store = ss::SettingsStore::Open(dir, log);
  ss::Engine engine(log, *store, 2026);
  ss::RegisterGameScenes(engine);
  ss::AutoplayOptions options{0.8f, 1, "add", rounds, "Soak"};
  ss::Autoplay bot(engine, options, 2026);
  ChooseNext(bot, 0);
  engine.beforeFrame = [&] { bot.Tick(); };
  engine.Start(0);

  long rssAt10 = 0, rssAtEnd = 0;
  int lastRound = 0;
  while (engine.Step(ss::Engine::kFixedFrameTime)) {
    if (bot.RoundsPlayed() != lastRound) {
      lastRound = bot.RoundsPlayed();
      ChooseNext(bot, lastRound);
      if (lastRound == 10) rssAt10 = ResidentKiB();
      if (lastRound % 100 == 0) std::printf("soak: %d rounds, resident %ld KiB\n", lastRound, ResidentKiB());
      std::fflush(stdout);
    }
  }
  rssAtEnd = ResidentKiB();

  int failures = 0;
  if (bot.RoundsPlayed() != rounds) {
    std::printf("soak: FAIL only %d of %d rounds were played\n", bot.RoundsPlayed(), rounds);
    ++failures;
  }
  if (rounds >= 10 && rssAtEnd - rssAt10 > 1024) {
    std::printf("soak: FAIL resident memory grew by %ld KiB from round 10 to round %d\n", rssAtEnd - rssAt10, rounds);
    ++failures;
  }
  int tables = 0;
  for (const auto& keys : ss::ScoreTable::All()) {
    if (!store->HasKey(keys.scoresKey)) continue;
    ++tables;
    const auto t = ss::ScoreTable::Load(*store, log, keys.scoresKey, keys.namesKey);
    const bool whole = t.scores.size() == t.names.size() && t.scores.size() <= 10 && t.setAside.empty();
    bool sorted = true;
    for (std::size_t i = 1; i < t.scores.size(); ++i) sorted = sorted && t.scores[i - 1] >= t.scores[i];
    if (!whole || !sorted) {
      std::printf("soak: FAIL table %s is %s\n", keys.scoresKey, whole ? "not sorted" : "not whole");
      ++failures;
    }
  }
  std::printf("soak: %d rounds, %d tables, resident %ld KiB at round 10 and %ld KiB at the end\n", bot.RoundsPlayed(),
              tables, rssAt10, rssAtEnd);
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
