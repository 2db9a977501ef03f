// A game killed while it stores high scores leaves every table as it was before or after the
// write, never a scores array of one write beside the names of another: a child process enters
// scores into two tables until it is killed with SIGKILL, and every name must still sit beside
// its own score.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "scores/Scoring.h"
#include "scores/StoredArrays.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace ss {
namespace {

constexpr const char* kTables[2][2] = {{"Scores3Mult", "Names3Mult"}, {"ScoresSub2", "NamesSub2"}};

// Names of different lengths, so a torn pair of arrays could never line up by chance.
std::string NameFor(int score) { return "p" + std::to_string(score) + std::string(score % 150, 'x'); }

void RunChild(const std::string& dir, int round, int out) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::Open(dir, log);
  if (store->Path().empty()) ::_exit(3);
  Engine engine(log, *store);
  Scoring* scoring = nullptr;
  engine.RegisterScene("Scores", 0, [&](Scene& s) { scoring = &s.CreateObject("Scores").Add<Scoring>(); });
  if (!engine.Start("Scores")) ::_exit(4);
  scoring->maxNum = 9;
  const char ready = 1;
  if (::write(out, &ready, 1) != 1) ::_exit(5);
  for (int i = 0;; ++i) {
    const auto& keys = kTables[i % 2];
    scoring->chosenScoreNumber = keys[0];
    scoring->chosenScoreNames = keys[1];
    const int score = round * 100000 + i;  // always the new top score: every write changes all
    scoring->CheckScores(score, NameFor(score));
  }
}

TEST(TornTable, KilledWhileStoringLeavesEveryTableWhole) {
  const test::TempDir tmp("scores");
  const std::string dir = tmp.Str();
  std::mt19937 rng(7u);
  std::uniform_int_distribution<int> delayUs(1000, 40000);

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const test::ChildResult child = test::RunChild([&](int out) { RunChild(dir, round, out); },
                                                   std::chrono::microseconds(delayUs(rng)));
    ASSERT_TRUE(child.started) << "the child could not start";
    ASSERT_TRUE(child.Killed()) << "child status " << child.status;

    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    auto store = SettingsStore::Open(dir, log);
    for (const auto& keys : kTables) {
      const auto scores = StoredArrays::ReadIntArray(*store, log, keys[0]);
      const auto names = StoredArrays::ReadTextArray(*store, log, keys[1]);
      ASSERT_EQ(scores.size(), names.size()) << keys[0];
      EXPECT_LE(scores.size(), 10u);
      for (std::size_t k = 0; k < scores.size(); ++k) EXPECT_EQ(names[k], NameFor(scores[k])) << keys[0] << " " << k;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace ss
