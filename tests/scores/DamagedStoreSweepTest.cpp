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

#include "learning/AnswerRecords.h"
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


// A store with the high scores and an answer record, damaged one byte at a time over every page:
// every header byte flipped, the schema text's bytes flipped, a byte cut out, and flips and cuts
// through the pages of rows. Damage that touches no row (the header, the schema text, an index)
// must cost no score and no answer; elsewhere at most the rows of the page that was hit go.
TEST(DamagedStoreSweep, TheRepairCarriesOverEveryRowRecoveryCanRead) {
  const test::TempDir tmp("sweep-all", /*preferMemory=*/true);
  const std::string dir = tmp.Str(), file = dir + "/settings.db";
  constexpr int kAnswers = 400;
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  SettingsStore::OpenOptions options;
  options.tables = AnswerRecords::Tables();
  {
    auto store = SettingsStore::Open(dir, log, options);
    for (const auto& keys : ScoreTable::All()) ASSERT_TRUE(test::FullScores(keys).Store(*store, log, keys.scoresKey, keys.namesKey));
    AnswerRecords records(*store, log);
    for (int i = 0; i < kAnswers; ++i)
      ASSERT_TRUE(records.Add({1'800'000'000 + i, 3, Operation::Mul, i % 10, 7, i % 10 * 7, i % 3 != 0, 2.5f}));
  }
  const std::string good = ReadBytes(file);
  const std::size_t pages = good.size() / 4096;
  ASSERT_GE(pages, 5u);
  fs::remove_all(dir);

  // What the damage may cost: nothing (it hits no row: the header, the schema's text), at most
  // the rows of the page it hits, or a whole table (a row of the schema that SQLite's recovery
  // cannot read names no table for that table's pages).
  enum class Cost { None, Page, Table };
  struct Copy {
    std::string what, bytes;
    Cost cost;
  };
  std::vector<Copy> copies;
  auto flip = [&](std::size_t at) {
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0x5a);
    return b;
  };
  for (std::size_t at = 0; at < 100; ++at) copies.push_back({"header byte " + std::to_string(at) + " flipped", flip(at), Cost::None});
  // The schema's text (each CREATE TABLE, to its closing bracket), and the bytes between them
  // (cell and record headers: a row of the schema SQLite's recovery may not read at all).
  std::size_t texts = 0;
  for (std::size_t from = good.find("CREATE TABLE"); from < 4096; from = good.find("CREATE TABLE", from + 1)) {
    const std::size_t end = good.find(')', good.find('(', from) + 1);
    for (std::size_t at = from; at <= end && at < 4096; at += 2, ++texts)
      copies.push_back({"schema text byte " + std::to_string(at) + " flipped", flip(at), Cost::None});
    for (std::size_t at = end + 1; at < end + 12 && at < 4096; ++at)
      copies.push_back({"schema byte " + std::to_string(at) + " flipped", flip(at), Cost::Table});
  }
  ASSERT_GT(texts, 200u);
  for (std::size_t at = 4096; at < good.size(); at += 257) {
    copies.push_back({"byte " + std::to_string(at) + " flipped", flip(at), Cost::Page});
    // Every page after it moves by a byte: nothing past it is where a page is looked for.
    copies.push_back({"byte " + std::to_string(at) + " cut out", good.substr(0, at) + good.substr(at + 1), Cost::Table});
  }
  for (std::size_t size = 4096; size < good.size(); size += 1023)
    copies.push_back({"cut to " + std::to_string(size) + " bytes", good.substr(0, size), Cost::Table});

  int damaged = 0, failures = 0;
  long long answersLost = 0;
  for (const Copy& copy : copies) {
    SCOPED_TRACE(copy.what);
    fs::create_directory(dir);
    WriteBytes(file, copy.bytes);
    log.Clear();
    {
      auto store = SettingsStore::Open(dir, log, options);
      ASSERT_EQ(store->Path(), file) << (log.Lines().empty() ? "" : log.Lines()[0].text);
      int scoresLost = 0;
      for (const auto& keys : ScoreTable::All()) {
        const ScoreTable want = test::FullScores(keys);
        const ScoreTable got = ScoreTable::Load(*store, log, keys.scoresKey, keys.namesKey);
        scoresLost += !(got.scores == want.scores && got.names == want.names);
      }
      AnswerRecords records(*store, log);
      const int answers = static_cast<int>(records.Answers().size());
      answersLost += kAnswers - answers;
      damaged += !log.Lines().empty();
      if (copy.cost == Cost::None) {
        EXPECT_EQ(scoresLost, 0);
        EXPECT_EQ(answers, kAnswers) << (log.Lines().empty() ? "" : log.Lines()[0].text) << " / "
                                     << (log.Lines().size() > 1 ? log.Lines()[1].text : "");
      } else if (copy.cost == Cost::Page) {
        EXPECT_LE(kAnswers - answers, 80) << "more than a page of answers lost";
      }
      EXPECT_TRUE(records.Usable()) << (log.Lines().empty() ? "" : log.Lines().back().text);
      failures += ::testing::Test::HasFailure();
    }
    fs::remove_all(dir);
    if (failures > 10) FAIL() << "stopping after " << failures << " failures";
  }
  RecordProperty("copies", static_cast<int>(copies.size()));
  RecordProperty("damaged", damaged);
  RecordProperty("answers_lost", static_cast<int>(answersLost));
  EXPECT_GT(damaged, 0);
}

}  // namespace
}  // namespace ss
