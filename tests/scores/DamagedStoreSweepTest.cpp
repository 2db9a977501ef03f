// A real store with every table full, damaged from outside one byte at a time in its last page
// (the key index): every single-byte cut from 8 KiB to the end, and a flipped byte every 16
// bytes of that page. One round is entered on each damaged copy, and every table must still
// hold every score and name it held: a look-up through a damaged index must never miss a table
// and store the new score alone over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/FileBytes.h"
#include "support/FullScores.h"
#include "support/TempDir.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "scores/ScoreTable.h"
#include "scores/Scoring.h"

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

TEST(DamagedStoreSweep, EveryScoreTheDamagedFileHeldSurvivesARound) {
  // tmpfs where there is one: thousands of synchronous opens in seconds.
  const test::TempDir tmp("sweep", /*preferMemory=*/true);
  const std::string dir = tmp.Str(), file = dir + "/settings.db";
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  {
    auto store = SettingsStore::Open(dir, log);
    ASSERT_TRUE(store->SetInt("counter", 4));
    for (const auto& keys : ScoreTable::All()) ASSERT_TRUE(test::FullScores(keys).Store(*store, log, keys.scoresKey, keys.namesKey));
  }
  const std::string good = ReadBytes(file);
  ASSERT_EQ(good.size(), 3 * 4096u) << "the store no longer makes a schema, a table and an index page";
  fs::remove_all(dir);

  std::vector<std::pair<std::string, std::string>> copies;  // what was done, the bytes
  for (std::size_t size = 2 * 4096; size < good.size(); ++size)
    copies.emplace_back("cut to " + std::to_string(size) + " bytes", good.substr(0, size));
  for (std::size_t at = 2 * 4096; at < good.size(); at += 16) {
    std::string flipped = good;
    flipped[at] = static_cast<char>(~flipped[at]);
    copies.emplace_back("byte " + std::to_string(at) + " flipped", flipped);
  }

  int damageSeen = 0, failures = 0;
  for (const auto& [what, bytes] : copies) {
    SCOPED_TRACE(what);
    fs::create_directory(dir);
    WriteBytes(file, bytes);
    log.Clear();
    {
      auto store = SettingsStore::Open(dir, log);
      Engine engine(log, *store);
      Scoring* scoring = nullptr;
      engine.RegisterScene("Scores", 0, [&](Scene& s) { scoring = &s.CreateObject("Scores").Add<Scoring>(); });
      ASSERT_TRUE(engine.Start("Scores"));
      scoring->maxNum = 9;
      scoring->chosenScoreNumber = "Scores1Add";
      scoring->chosenScoreNames = "Names1Add";
      scoring->CheckScores(0, "Zed");  // lower than every entry: nothing may leave the table

      for (const auto& keys : ScoreTable::All()) {
        const ScoreTable want = test::FullScores(keys);
        const ScoreTable got = ScoreTable::Load(*store, log, keys.scoresKey, keys.namesKey);
        const bool same = got.scores == want.scores && got.names == want.names;
        EXPECT_TRUE(same) << keys.scoresKey << " lost entries";
        failures += !same;
      }
    }
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("settings.db.damaged-", 0) != 0 || n.find_last_of('-') > n.size() - 5) continue;
      ++aside;
      EXPECT_EQ(ReadBytes(e.path().string()), bytes) << "the damaged file is kept as it was";
    }
    damageSeen += aside > 0;
    fs::remove_all(dir);
    if (failures > 20) FAIL() << "stopping after " << failures << " lost tables";
  }
  RecordProperty("copies", static_cast<int>(copies.size()));
  RecordProperty("damage_seen", damageSeen);
  EXPECT_GT(damageSeen, 0);
}

}  // namespace
}  // namespace ss
