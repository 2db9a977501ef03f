// Opening the store as the game does at launch, on an empty store and on a ten-year one (about
// 7 MB: five rounds a day of ten answers each), with the whole file's check at the start and with
// it left for after the first frame (OpenOptions::checkLater). The ratio of the ten-year store
// to the empty one is the figure: the first frame must not wait for work that grows with the
// record. The store is made once, in a folder of the run's own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "learning/AnswerRecords.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace {

// The run's own folder, removed when the run ends.
struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/sumsplash-store-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

const std::string& Folder(bool tenYears) {
  static const Scratch scratch;
  static const std::string& base = scratch.path;
  static const std::string empty = base + "/empty", full = [] {
    const std::string dir = base + "/ten-years";
    ss::Log log;
    log.SetEcho(false);
    ss::SettingsStore::OpenOptions options;
    options.tables = ss::AnswerRecords::Tables();
    auto store = ss::SettingsStore::Open(dir, log, options);
    ss::AnswerRecords records(*store, log);  // makes the record's tables
    sqlite3_exec(store->Database(),
                 "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 18249)"
                 " INSERT INTO rounds (time, grade, operation) SELECT 1700000000 + i * 17280, 1 + i % 4, 'add' FROM r;"
                 "WITH RECURSIVE a(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM a WHERE i < 182499)"
                 " INSERT INTO answers (time, grade, operation, first, second, answer, right, seconds, round)"
                 " SELECT 1700000000 + i * 1728, 1 + i % 4, 'add', i % 11, i % 7, i % 11 + i % 7, i % 5 <> 0, 3.5,"
                 " 1 + i / 10 FROM a;",
                 nullptr, nullptr, nullptr);
    return dir;
  }();
  return tenYears ? full : empty;
}

// Args: the store (0 empty, 1 ten years), the check (0 at the start, 1 left for later).
void BM_OpenStore(benchmark::State& state) {
  const std::string& dir = Folder(state.range(0) == 1);
  ss::SettingsStore::OpenOptions options;
  options.tables = ss::AnswerRecords::Tables();
  options.checkLater = state.range(1) == 1;
  for (auto _ : state) {
    ss::Log log;
    log.SetEcho(false);
    auto store = ss::SettingsStore::Open(dir, log, options);
    benchmark::DoNotOptimize(store->GetInt("counter"));
  }
  state.SetLabel(std::string(state.range(0) ? "ten-year store" : "empty store") +
                 (state.range(1) ? ", full check after the first frame" : ", full check at the start"));
}
BENCHMARK(BM_OpenStore)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
