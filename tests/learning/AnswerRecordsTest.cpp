// The record of every judged answer: what a played round leaves in it, and how it keeps what is
// stored when its tables are not as this game writes them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "autoplay/Autoplay.h"
#include "equations/EquationController.h"
#include "learning/AnswerRecords.h"
#include "round/GameController.h"
#include "scenes/RoundScene.h"
#include "scores/ScoreTable.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/FullScores.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Works out the true answer, so the printing test does not depend on the code it checks. For 12
// and 3 it gives 15, 9, 36 and 4, the values in that test's expected lines. Division drops any
// remainder and gives 0 for a zero divisor.
int Apply(Operation op, int a, int b) {
  switch (op) {
    case Operation::Add: return a + b;
    case Operation::Sub: return a - b;
    case Operation::Mul: return a * b;
    case Operation::Div: return b ? a / b : 0;
  }
  return 0;
}

// Two accounts of one round are compared: what the equation board announced through its judged
// callbacks, and what was read back from the store. They are matched by index, so the record must
// keep the order of judging as well as the values.
TEST(AnswerRecords, ABotRoundLeavesOneTrueRecordPerJudgedAnswer) {
  test::TestEngine t(11);
  // Each reading of this clock is one second later than the last, so two records can't share a
  // time. The strict comparison of neighbouring times below rests on that.
  std::int64_t clock = 1'800'000'000;
  t.engine->wallClock = [&clock] { return clock++; };
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  // An empty scene is enough for the round to move on to; the change of scene name is what stops
  // the loop.
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  std::vector<Judgement> judged;
  // The camera and its controller exist only once Start has built the scene, so the listener is
  // added after it and before the first frame is played.
  t.scene().FindWithTag("MainCamera")->Get<EquationController>()->judged.push_back(
      [&judged](const Judgement& j) { judged.push_back(j); });
  Autoplay bot(*t.engine, {0.5f, 3, "mul", 1, "Test"}, 11);
  // The cap of 24,000 frames turns a round that never finishes into a failed assertion on the
  // scene's name instead of a hang.
  for (int f = 0; f < 60 * 400 && t.scene().Name() == "SampleScene"; ++f) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
  }
  ASSERT_EQ(t.scene().Name(), "EndScoreScreen");

  const AnswerRecords records(*t.store, t.log);
  const auto answers = records.Answers();
  ASSERT_GT(judged.size(), 10u);
  // Equal sizes are asserted, not just expected, because the loop indexes judged with the record's
  // positions.
  ASSERT_EQ(answers.size(), judged.size());
  int right = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const AnswerRecord& r = answers[i];
    SCOPED_TRACE(std::to_string(r.first) + " x " + std::to_string(r.second) + " = " + std::to_string(r.answer));
    EXPECT_EQ(r.grade, 3);
    EXPECT_EQ(r.op, Operation::Mul);
    EXPECT_EQ(r.first, judged[i].first);
    EXPECT_EQ(r.second, judged[i].second);
    EXPECT_EQ(r.answer, judged[i].given);
    // The flag is worked out again from the stored numbers: a row holding 7, 2 and 14 must be
    // marked right, and one holding 7, 2 and 15 must not.
    EXPECT_EQ(r.right, r.answer == r.first * r.second);
    EXPECT_GT(r.seconds, 2.0f) << "three buckets take more than two seconds";
    EXPECT_LT(r.seconds, 60.0f);
    if (i > 0) {
      EXPECT_GT(r.time, answers[i - 1].time);
    }
    right += r.right;
  }
  EXPECT_GT(right, 0);
  EXPECT_LT(right, static_cast<int>(answers.size())) << "at accuracy 0.5 some answers are wrong";
  ASSERT_EQ(records.Rounds().size(), 1u);
  EXPECT_EQ(records.Rounds()[0].grade, 3);
  // Every answer must point at the single round row, which ties the two tables together.
  for (const AnswerRecord& r : answers) EXPECT_EQ(r.round, records.Rounds()[0].id);
}

TEST(AnswerRecords, PrintsTheHeaderAndOneTabSeparatedLinePerAnswer) {
  test::TestEngine t;
  AnswerRecords records(*t.store, t.log);
  ASSERT_TRUE(records.Usable());
  // The values run in the order time, grade, operation, first, second, answer, right, seconds,
  // round, passed, thinking and travel time. 4.25, 1.5 and 0.25 are exact in binary, so printing
  // two decimals involves no rounding.
  for (const Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div})
    ASSERT_TRUE(records.Add({1'800'000'000, 4, op, 12, 3, Apply(op, 12, 3), true, 4.25f, 0, false, 1.5f, 0.25f}));
  // A miss with no round and no thinking or travel time given: those two cells must come out
  // empty, not as a number.
  ASSERT_TRUE(records.Add({1'800'000'100, 1, Operation::Add, 2, 3, 6, false, 3.5f}));
  // Let pass: whatever answer and right say, neither is printed, nor times it has none of.
  ASSERT_TRUE(records.Add({1'800'000'200, 1, Operation::Add, 4, 4, 8, true, 9.0f, 0, true, 2.0f, 1.0f}));
  std::ostringstream out;
  AnswerRecords::PrintTsv(records.Answers(), out);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "time\tgrade\toperation\tfirst\tsecond\tanswer\tright\tseconds\tthink_seconds\ttravel_seconds\toutcome");
  // The expected time goes through the same conversion as the printed one, so the test passes in
  // any time zone.
  const std::string when = AnswerRecords::LocalTime(1'800'000'000);
  // Each text starts at the tab after the time, and the order is that of the Add calls above.
  const char* expected[] = {"\t4\tadd\t12\t3\t15\t1\t4.25\t1.50\t0.25\tright",
                            "\t4\tsub\t12\t3\t9\t1\t4.25\t1.50\t0.25\tright",
                            "\t4\tmul\t12\t3\t36\t1\t4.25\t1.50\t0.25\tright",
                            "\t4\tdiv\t12\t3\t4\t1\t4.25\t1.50\t0.25\tright"};
  for (const char* e : expected) {
    std::getline(lines, line);
    EXPECT_EQ(line, when + e);
  }
  std::getline(lines, line);
  EXPECT_EQ(line, AnswerRecords::LocalTime(1'800'000'100) + "\t1\tadd\t2\t3\t6\t0\t3.50\t\t\twrong");
  std::getline(lines, line);
  EXPECT_EQ(line, AnswerRecords::LocalTime(1'800'000'200) + "\t1\tadd\t4\t4\t\t\t9.00\t\t\tpassed");
  // A further read must fail: there is no footer or blank line after the last record.
  EXPECT_FALSE(std::getline(lines, line));
  std::ostringstream csv;
  AnswerRecords::PrintCsv(records.Answers(), csv);
  EXPECT_NE(csv.str().find(",seconds,think_seconds,travel_seconds,outcome\n"), std::string::npos);
  EXPECT_NE(csv.str().find(",4,4,,,9.00,,,passed\n"), std::string::npos);
}

// Keeps the store in a real file in a temporary folder, so a test can close it, change the file
// and open it again as a later start of the game would. The log is captured because several tests
// check what was or wasn't reported.
struct FileStore : ::testing::Test {
  void SetUp() override {
    log.SetEcho(false);
    log.SetCapture(true);
  }
  std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.string(), log); }
  // Goes straight to the database, past AnswerRecords, to set up tables the game itself would not
  // write. A failed assertion here leaves only this helper; the calling test is marked failed but
  // runs on.
  void Sql(SettingsStore& store, const char* sql) {
    ASSERT_EQ(sqlite3_exec(store.Database(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Searches every line captured since the log was last cleared, so text from an earlier step also
  // counts.
  bool Logged(const std::string& part) const {
    for (const auto& line : log.Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Must stay above dir, which is initialised from it; members are built in the order they are
  // declared.
  test::TempDir tmp{"answers"};
  std::filesystem::path dir = tmp.Path();
  Log log;
};

TEST_F(FileStore, AnAnswerIsOnDiskWhenAddReturnsAndTheSettingsStayBeside) {
  {
    // The inner scope destroys the records and then the store, so what the second Open finds can
    // only have come from the file.
    auto store = Open();
    store->SetInt("counter", 4);
    AnswerRecords records(*store, log);
    ASSERT_TRUE(records.Add({1'800'000'000, 2, Operation::Sub, 9, 4, 5, true, 3.0f}));
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("counter"), 4);
  const auto answers = AnswerRecords(*store, log).Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, 9);
  EXPECT_EQ(answers[0].op, Operation::Sub);
  EXPECT_FALSE(Logged("damaged"));
}

TEST_F(FileStore, ARecordOfAnotherLayoutIsKeptAsItIsAndNotWritten) {
  const char* cases[] = {
      // A newer game wrote it.
      "UPDATE schema_versions SET version = 3 WHERE name = 'answers'",
      // Someone rebuilt the table by hand.
      "DROP TABLE answers; CREATE TABLE answers (id INTEGER PRIMARY KEY, note TEXT)",
  };
  for (const char* change : cases) {
    SCOPED_TRACE(change);
    // Each case starts from an empty folder, so the tables changed by the case before are gone.
    std::filesystem::remove_all(dir);
    {
      auto store = Open();
      AnswerRecords records(*store, log);
      // The first Add leaves the tables in place with one good row, which gives the change
      // something to act on.
      ASSERT_TRUE(records.Add({1'800'000'000, 2, Operation::Add, 1, 1, 2, true, 3.0f}));
      Sql(*store, change);
      Sql(*store, "INSERT INTO rounds (time, grade, operation) VALUES (1, 1, 'add')");
    }
    auto store = Open();
    AnswerRecords records(*store, log);
    EXPECT_FALSE(records.Usable());
    EXPECT_TRUE(Logged("answers are not recorded"));
    EXPECT_FALSE(records.Add({1'800'000'001, 2, Operation::Add, 1, 2, 3, true, 3.0f}));
    // The rows are counted with plain SQL because count(*) works on both layouts, including the
    // rebuilt table that has no columns for an answer.
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store->Database(), "SELECT count(*) FROM answers", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    const int rows = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    // The test for a leading UPDATE tells the cases apart: the version change leaves the one
    // stored row, while the dropped and recreated table starts with none.
    EXPECT_EQ(rows, std::string(change).rfind("UPDATE", 0) == 0 ? 1 : 0) << "nothing was added or taken away";
  }
}

// The record shares the high scores' file, so damage to its pages is damage to that file: the
// store's rebuild must carry every score over, and the record must go on being written after it.
TEST_F(FileStore, ADamagedRecordNeverCostsAHighScore) {
  struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas given for it can't capture anything. The index is
    // the page's position in path order, not its number in the file.
    bool (*hits)(int index, const std::string& pagetype);  // which of the record's pages
  };
  // Path order puts the root of the table's tree at index 0, with the pages below it after that.
  // The cases go from losing the way into the table, through losing some rows, to losing
  // everything.
  const Damage cases[] = {
      {"its first page", [](int index, const std::string&) { return index == 0; }},
      {"one page of answers", [](int index, const std::string& type) { return index == 3 && type == "leaf"; }},
      {"every page of it", [](int, const std::string&) { return true; }},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    std::filesystem::remove_all(dir);
    // Without this, the integrity message logged by one case would satisfy the check in the next.
    log.Clear();
    std::vector<std::pair<int, std::string>> pages;  // page number, type, of the answers table
    int pageSize = 0;
    {
      auto store = Open();
      // All score tables are filled before the damage, so the comparison after the rebuild has
      // real content to lose.
      for (const auto& keys : ScoreTable::All())
        ASSERT_TRUE(test::FullScores(keys).Store(*store, log, keys.scoresKey, keys.namesKey));
      AnswerRecords records(*store, log);
      // Enough rows to spread the table over several pages. The answer is (i % 10) * 7, so row 23
      // holds 3 x 7 = 21.
      for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(records.Add({1'800'000'000 + i, 3, Operation::Mul, i % 10, 7, i % 10 * 7, true, 3.0f}));
      // The page numbers are asked for while the database is still whole; once damaged it could
      // not be relied on to list them.
      sqlite3_stmt* q = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(store->Database(),
                                   "SELECT pageno, pagetype FROM dbstat WHERE name = 'answers' ORDER BY path", -1, &q,
                                   nullptr),
                SQLITE_OK);
      // The text SQLite returns lasts only until the next step, so the pair keeps its own copy.
      while (sqlite3_step(q) == SQLITE_ROW)
        pages.emplace_back(sqlite3_column_int(q, 0), reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
      sqlite3_finalize(q);
      // The page size is read from the database because the byte offsets below are computed from
      // it.
      ASSERT_EQ(sqlite3_prepare_v2(store->Database(), "PRAGMA page_size", -1, &q, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
      pageSize = sqlite3_column_int(q, 0);
      sqlite3_finalize(q);
    }
    ASSERT_GT(pages.size(), 4u) << "the answers should fill several pages";
    const std::string file = (dir / "settings.db").string();
    std::string bytes = test::ReadBytes(file);
    // SQLite numbers pages from 1, so page p starts at (p - 1) * pageSize: with pages of 4096
    // bytes, page 3 starts at byte 8192. The filler is exactly as long as what it replaces, so all
    // other pages keep their offsets.
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (damage.hits(static_cast<int>(i), pages[i].second))
        bytes.replace(static_cast<std::size_t>(pages[i].first - 1) * pageSize, pageSize, pageSize, '\xA5');
    test::WriteBytes(file, bytes);

    // The check and the rebuild happen during this Open, before any score or answer is read.
    auto store = Open();
    EXPECT_TRUE(Logged("fails its integrity check"));
    for (const auto& keys : ScoreTable::All()) {
      const ScoreTable want = test::FullScores(keys);
      const ScoreTable got = ScoreTable::Load(*store, log, keys.scoresKey, keys.namesKey);
      EXPECT_EQ(got.scores, want.scores) << keys.scoresKey;
      EXPECT_EQ(got.names, want.names) << keys.namesKey;
    }
    AnswerRecords records(*store, log);
    EXPECT_TRUE(records.Usable());
    // How many answers survive depends on the pages hit, and none at all is accepted. What matters
    // is that fewer than 1200 remain and that the next Add raises the count by exactly one.
    const std::size_t kept = records.Answers().size();
    EXPECT_LT(kept, 1200u);
    EXPECT_TRUE(records.Add({1'900'000'000, 3, Operation::Mul, 6, 7, 42, true, 3.0f}));
    EXPECT_EQ(records.Answers().size(), kept + 1);
    EXPECT_TRUE(store->SetInt("counter", 5));
  }
}

// A file the game may read but not write (runs as nobody when the tests run as root, whose rights
// would open it): the corner still shows what the record holds, and a new answer is refused.
TEST_F(FileStore, ARecordTheGameMayNotWriteIsStillReadAndLeftAsItIs) {
  {
    auto store = Open();
    AnswerRecords records(*store, log);
    ASSERT_TRUE(records.Add({1'800'000'000, 3, Operation::Mul, 6, 7, 42, true, 3.0f}));
    ASSERT_TRUE(records.Add({1'800'000'010, 3, Operation::Mul, 6, 8, 46, false, 4.0f}));
  }
  const std::string file = (dir / "settings.db").string();
  const std::string bytes = test::ReadBytes(file);
  // The file becomes read-only for its owner too, and the folder can be entered by another user
  // but not written to, so no helper file can be created beside it either.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  // The rights are dropped in a child process, so the parent keeps its own for restoring the file.
  // Expectations failing in the child would not count in the parent, so the child writes its
  // findings as text, and empty text means all held.
  const test::ChildResult child = test::RunChild([&](int out) {
    std::string report;
    if (!test::DropPrivileges()) {
      report = "skip";
    } else {
      auto store = Open();
      if (!store->ReadOnly()) report += "not opened read-only; ";
      // Cleared after opening, so the later check covers only AnswerRecords, which must refuse the
      // answer without logging a line.
      log.Clear();
      AnswerRecords records(*store, log);
      if (records.Answers().size() != 2) report += std::to_string(records.Answers().size()) + " answers read; ";
      if (records.Usable()) report += "said to be writable; ";
      if (records.Add({1'800'000'020, 3, Operation::Mul, 2, 2, 4, true, 3.0f})) report += "an answer was taken; ";
      if (!log.Lines().empty()) report += "logged: " + log.Lines()[0].text;
    }
    (void)!::write(out, report.data(), report.size());
  });
  ::chmod(file.c_str(), 0644);
  ASSERT_TRUE(child.ExitedWith(0)) << child.status;
  // Comes before the comparison with an empty report, which the word "skip" would otherwise fail.
  if (child.output == "skip") GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(child.output, "");
  EXPECT_EQ(test::ReadBytes(file), bytes);
}

// A record written before the thinking time was kept: opened for writing it gains the new
// columns, its rows read as before with their times unknown, and new rows carry them.
TEST_F(FileStore, ARecordOfTheFirstLayoutIsBroughtUpAndKeepsItsRows) {
  {
    auto store = Open();
    // The old tables are made by hand before any AnswerRecords exists on this store. They have no
    // columns for a passed sum or for thinking and travel times, and the version row says 1.
    Sql(*store,
        "CREATE TABLE schema_versions (name TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL);"
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, grade INTEGER NOT NULL,"
        " operation TEXT NOT NULL CHECK (operation IN ('add', 'sub', 'mul', 'div')), first INTEGER NOT NULL,"
        " second INTEGER NOT NULL, answer INTEGER NOT NULL, right INTEGER NOT NULL CHECK (right IN (0, 1)),"
        " seconds REAL NOT NULL, round INTEGER NOT NULL);"
        "CREATE TABLE rounds (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, grade INTEGER NOT NULL,"
        " operation TEXT NOT NULL);"
        "INSERT INTO schema_versions VALUES ('answers', 1);"
        "INSERT INTO rounds VALUES (1, 1800000000, 3, 'mul');"
        "INSERT INTO answers VALUES (1, 1800000000, 3, 'mul', 6, 7, 42, 1, 3.5, 1);"
        "INSERT INTO answers VALUES (2, 1800000010, 3, 'mul', 6, 8, 46, 0, 4.0, 1);");
  }
  auto store = Open();
  // Constructing the object is what upgrades the tables; everything after this line sees the new
  // layout.
  AnswerRecords records(*store, log);
  ASSERT_TRUE(records.Usable());
  // The new row names round 1, which the old tables already hold, so the count of rounds stays at
  // one.
  ASSERT_TRUE(records.Add({1'800'000'020, 3, Operation::Mul, 7, 7, 0, false, 5.0f, 1, true}));
  const auto answers = records.Answers();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(OutcomeName(answers[0]), std::string("right"));
  EXPECT_EQ(answers[0].answer, 42);
  // A negative time means unknown; 0 would read as an instant answer.
  EXPECT_LT(answers[0].thinkSeconds, 0.0f);
  EXPECT_EQ(OutcomeName(answers[1]), std::string("wrong"));
  EXPECT_EQ(OutcomeName(answers[2]), std::string("passed"));
  EXPECT_EQ(records.Rounds().size(), 1u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

}  // namespace
}  // namespace ss
