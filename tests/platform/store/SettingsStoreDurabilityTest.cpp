// A write is durable once its call returns: a child process writes and reports each finished
// step through a pipe, is killed with SIGKILL at a random moment, and the reopened file must
// hold every reported step, with every transaction pair whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace ss {
namespace {

struct Report {
  std::int32_t kind;  // kReady, kSingle, kCounter or kPair
  std::int32_t step;
};
constexpr std::int32_t kReady = 0, kSingle = 1, kCounter = 2, kPair = 3;
constexpr int kRounds = 24;
constexpr int kMaxSteps = 1000000;  // far more than a child gets through before its kill

std::string Key(int round, const char* what, int step) {
  return "r" + std::to_string(round) + "." + what + std::to_string(step);
}
std::string CounterKey(int round) { return "r" + std::to_string(round) + ".counter"; }
std::int32_t ValueOf(int round, int step) { return step * 7 + round; }
std::int32_t KindOf(int step) {
  static constexpr std::int32_t kinds[] = {kSingle, kCounter, kSingle, kPair};
  return kinds[step % 4];
}

void RunChild(const std::string& dir, int round, int out) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::Open(dir, log);
  if (store->Path().empty()) ::_exit(3);
  auto send = [&](std::int32_t kind, std::int32_t step) {
    const Report r{kind, step};
    if (::write(out, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(4);
  };
  send(kReady, 0);
  for (int step = 0; step < kMaxSteps; ++step) {
    const std::int32_t kind = KindOf(step);
    bool ok = false;
    if (kind == kSingle) {
      ok = store->SetInt(Key(round, "k", step), ValueOf(round, step));
    } else if (kind == kCounter) {
      ok = store->SetInt(CounterKey(round), step);
    } else {
      ok = store->Transaction([&] {
        return store->SetInt(Key(round, "a", step), ValueOf(round, step)) &&
               store->SetInt(Key(round, "b", step), ValueOf(round, step));
      });
    }
    if (!ok) ::_exit(2);
    send(kind, step);
  }
}

TEST(store_SettingsStoreDurability, EveryReportedWriteSurvivesSigkill) {
  const test::TempDir tmp("durable");
  const std::string dir = tmp.Str();
  const unsigned seed = 20240611u;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const test::ChildResult child = test::RunChild([&](int out) { RunChild(dir, round, out); },
                                                   std::chrono::microseconds(delayUs(rng)));
    std::map<int, std::int32_t> reported;  // step -> kind
    int lastCounter = -1;
    const std::size_t whole = child.output.size() / sizeof(Report);
    for (std::size_t i = 0; i < whole; ++i) {
      Report r{};
      std::memcpy(&r, child.output.data() + i * sizeof r, sizeof r);
      if (i == 0) {
        ASSERT_EQ(r.kind, kReady) << "the child could not open the store";
        continue;
      }
      reported[r.step] = r.kind;
      if (r.kind == kCounter) lastCounter = r.step;
    }
    ASSERT_GE(whole, 1u) << "the child could not open the store";
    ASSERT_TRUE(child.Killed()) << "child status " << child.status;

    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    auto store = SettingsStore::Open(dir, log);
    ASSERT_EQ(store->Path(), dir + "/settings.db");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;  // never damaged by a kill

    for (const auto& [step, kind] : reported) {
      if (kind == kSingle) {
        EXPECT_EQ(store->GetInt(Key(round, "k", step)), ValueOf(round, step)) << "step " << step;
      } else if (kind == kPair) {
        EXPECT_EQ(store->GetInt(Key(round, "a", step)), ValueOf(round, step)) << "step " << step;
        EXPECT_EQ(store->GetInt(Key(round, "b", step)), ValueOf(round, step)) << "step " << step;
      }
    }
    // The counter holds its last reported step, or the next one if that committed unreported.
    if (lastCounter >= 0) {
      const int counter = store->GetInt(CounterKey(round));
      EXPECT_TRUE(counter == lastCounter || counter == lastCounter + 4) << counter << " vs " << lastCounter;
    }
    // Whatever committed unreported is the one step after the last report; pairs are whole.
    const int lastStep = reported.empty() ? -1 : reported.rbegin()->first;
    const std::string prefix = "r" + std::to_string(round) + ".";
    std::map<int, int> pairHalves;
    for (const auto& e : store->All()) {
      if (e.key.rfind(prefix, 0) != 0 || e.key == CounterKey(round)) continue;
      const char what = e.key[prefix.size()];
      const int step = std::stoi(e.key.substr(prefix.size() + 1));
      EXPECT_LE(step, lastStep + 1) << e.key;
      EXPECT_EQ(e.value, std::to_string(ValueOf(round, step))) << e.key;
      if (what == 'a' || what == 'b') ++pairHalves[step];
    }
    for (const auto& [step, halves] : pairHalves) EXPECT_EQ(halves, 2) << "pair at step " << step;
  }
}


// A repair of a damaged file is killed at every step of it, and at random moments during it: the
// next start must find a store at its name every time, holding every row the damaged file still
// held. The child reports the step it has reached; the kill follows after a random delay.
TEST(store_SettingsStoreDurability, AKillDuringARepairNeverLeavesNoStoreNorLosesARow) {
  const test::TempDir tmp("repair", /*preferMemory=*/true);
  const std::string dir = tmp.Str(), file = dir + "/settings.db";
  std::map<std::string, std::string> values;
  for (int i = 0; i < 24; ++i) values["Key" + std::to_string(i)] = std::string(90, static_cast<char>('a' + i));
  {
    Log log;
    log.SetEcho(false);
    auto store = SettingsStore::Open(dir, log);
    for (const auto& [k, v] : values) ASSERT_TRUE(store->SetString(k, v));
  }
  const std::string good = test::ReadBytes(file);
  ASSERT_EQ(good.size(), 3 * 4096u) << "the values no longer make a table page and an index page";
  std::string flippedIndex = good;
  flippedIndex[2 * 4096 + 4000] ^= 0x20;
  // One repair of each kind: a fresh file with the rows read out, and a copy with its index rebuilt.
  const std::vector<std::pair<const char*, std::string>> damaged = {{"index page cut off", good.substr(0, 2 * 4096)},
                                                                    {"key flipped in the index", flippedIndex}};
  const char* kSteps[] = {"start", "kept aside", "built", "replaced"};
  const char* env = std::getenv("SUMSPLASH_REPAIR_KILLS");
  const int kills = env ? std::atoi(env) : 120;  // of each kind: aimed, and at random
  std::mt19937 rng(20270102u);
  std::uniform_int_distribution<int> delayUs(0, 1500);

  int aimedLeftNoStore = 0, lost = 0, finishedLater = 0;
  for (int k = 0; k < 2 * kills; ++k) {
    const bool aimed = k < kills;
    const auto& [what, bytes] = damaged[static_cast<std::size_t>(k) % damaged.size()];
    const int aim = aimed ? (k / 2) % 4 : 0;
    SCOPED_TRACE(std::string(what) + (aimed ? ", killed after the step " + std::string(kSteps[aim]) : ", killed at random") +
                 ", kill " + std::to_string(k));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    test::WriteBytes(file, bytes);
    const int delay = delayUs(rng) * (aimed ? (k % 3) / 2 : 1);  // a third of the aimed kills follow at once
    const test::ChildResult child = test::RunChild(
        [&](int out) {
          Log log;
          log.SetEcho(false);
          auto report = [&](const char* step) {
            if (std::strcmp(step, kSteps[aim]) != 0) return;
            if (::write(out, "s", 1) != 1) ::_exit(4);
            if (aimed && k % 3 == 0) ::pause();  // killed exactly there
          };
          report("start");
          SettingsStore::OpenOptions options;
          options.repairStep = report;
          auto store = SettingsStore::Open(dir, log, options);
          if (::write(out, "d", 1) != 1) ::_exit(4);
          ::pause();
        },
        std::chrono::microseconds(delay));
    ASSERT_TRUE(child.Killed()) << "child status " << child.status;
    if (!std::filesystem::exists(file)) ++aimedLeftNoStore;
    EXPECT_TRUE(std::filesystem::exists(file)) << "no store at its name";

    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    auto store = SettingsStore::Open(dir, log);
    ASSERT_EQ(store->Path(), file);
    for (const auto& line : log.Lines()) finishedLater += line.text.find("was cut short") != std::string::npos;
    int missing = 0;
    for (const auto& [key, v] : values) missing += store->GetString(key) != v;
    EXPECT_EQ(missing, 0) << log.Lines().size() << " lines; the first: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    lost += missing > 0;
    if (lost > 10 || aimedLeftNoStore > 10) FAIL() << "stopping after " << lost << " losses";
  }
  RecordProperty("finished_later", finishedLater);
  EXPECT_GT(finishedLater, 0) << "no kill fell between a finished file and its rename";
}

}  // namespace
}  // namespace ss
