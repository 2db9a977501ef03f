// Several children on one device: each child's records, review and last choice stay theirs; an
// earlier game's store becomes "Player 1"'s; removing a child takes its bytes off the disk and
// nothing else; a kill at any step of it loses nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "learning/ReviewRound.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scores/StoredArrays.h"
#include "settings/ReadAloud.h"
#include "support/ChildProcess.h"

namespace ss {
namespace {

constexpr std::int64_t kDay = 24 * 3600;

// A folder of the test's own under $TMPDIR.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sumsplash-profiles-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::vector<std::string> Rows(sqlite3* db, const char* sql) {
  std::vector<std::string> out;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) return {"cannot read"};
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(q); ++c) {
      const unsigned char* t = sqlite3_column_text(q, c);
      row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "null");
    }
    out.push_back(row);
  }
  sqlite3_finalize(q);
  return out;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

AnswerRecord Miss(std::int64_t round, int a, int b) {
  return {test::kReviewNow - kDay, 3, Operation::Mul, a, b, a * b + 1, false, 3, round};
}

// The answer record as the game before profiles laid it out, word for word.
constexpr const char* kEarlierSchema =
    "CREATE TABLE IF NOT EXISTS schema_versions ("
    " name TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS answers ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " grade INTEGER NOT NULL,"
    " operation TEXT NOT NULL CHECK (operation IN ('add', 'sub', 'mul', 'div')),"
    " first INTEGER NOT NULL,"
    " second INTEGER NOT NULL,"
    " answer INTEGER NOT NULL,"
    " right INTEGER NOT NULL CHECK (right IN (0, 1)),"
    " seconds REAL NOT NULL,"
    " round INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS rounds ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " grade INTEGER NOT NULL,"
    " operation TEXT NOT NULL);"
    "INSERT OR IGNORE INTO schema_versions (name, version) VALUES ('answers', 1);";

// What the earlier game writes for a round and its answer.
constexpr const char* kEarlierRound =
    "INSERT INTO rounds (time, grade, operation) VALUES (1800000000, 2, 'sub');"
    "INSERT INTO answers (time, grade, operation, first, second, answer, right, seconds, round)"
    " VALUES (1800000001, 2, 'sub', 9, 4, 5, 1, 2.5, last_insert_rowid());";

// Every column the earlier game wrote: the time split's columns come later, empty in its rows.
constexpr const char* kAllAnswers =
    "SELECT id, time, grade, operation, first, second, answer, right, seconds, round FROM answers ORDER BY id";
constexpr const char* kAllRounds = "SELECT * FROM rounds ORDER BY id";

TEST(Profiles, AnEarlierGamesStoreOpensWithEveryRecordUnderPlayerOne) {
  Folder dir;
  Log log;
  log.SetEcho(false);
  std::vector<std::string> answers, rounds;
  {
    auto store = SettingsStore::Open(dir.path, log);
    ASSERT_EQ(sqlite3_exec(store->Database(), kEarlierSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(sqlite3_exec(store->Database(), kEarlierRound, nullptr, nullptr, nullptr), SQLITE_OK);
    answers = Rows(store->Database(), kAllAnswers);
    rounds = Rows(store->Database(), kAllRounds);
  }
  auto store = SettingsStore::Open(dir.path, log);
  Profiles profiles(*store, log);
  const auto all = profiles.All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].nickname, "Player 1");
  const AnswerRecords records(*store, log);
  EXPECT_EQ(records.Answers(all[0].id).size(), 3u);
  EXPECT_EQ(records.Rounds(all[0].id).size(), 3u);
  EXPECT_EQ(Rows(store->Database(), kAllAnswers), answers) << "not a byte of a record changed";
  EXPECT_EQ(Rows(store->Database(), kAllRounds), rounds);
}

// The game before profiles (already keeping the time split, layout 2) checks the answer record's
// version and the exact columns of its two tables, and writes rounds with no child: this
// version's file keeps both, and such a round becomes the first profile's when this version opens
// the file again.
TEST(Profiles, AStoreWrittenNowIsOneTheEarlierGameReadsAndWritesLosingNothing) {
  Folder dir;
  Log log;
  log.SetEcho(false);
  std::int64_t ann = 0, bo = 0;
  {
    auto store = SettingsStore::Open(dir.path, log);
    Profiles profiles(*store, log);
    ann = profiles.Add("Ann", 2);
    bo = profiles.Add("Bo", 3);
    AnswerRecords records(*store, log);
    ASSERT_TRUE(records.Add(Miss(records.AddRound({0, 1, 3, Operation::Mul, bo}), 7, 10)));
    ASSERT_TRUE(records.Add(Miss(records.AddRound({0, 2, 3, Operation::Mul, ann}), 4, 2)));
  }
  {
    // What the earlier game reads and writes.
    auto store = SettingsStore::Open(dir.path, log);
    sqlite3* db = store->Database();
    EXPECT_EQ(Rows(db, "SELECT version FROM schema_versions WHERE name = 'answers'"), std::vector<std::string>{"2"});
    EXPECT_EQ(Rows(db, "SELECT group_concat(name) FROM pragma_table_info('answers')"),
              std::vector<std::string>{"id,time,grade,operation,first,second,answer,right,seconds,round,"
                                       "think_seconds,travel_seconds,outcome"});
    EXPECT_EQ(Rows(db, "SELECT group_concat(name) FROM pragma_table_info('rounds')"),
              std::vector<std::string>{"id,time,grade,operation"});
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO rounds (time, grade, operation) VALUES (1800000000, 2, 'sub');"
                           "INSERT INTO answers (time, grade, operation, first, second, answer, right, seconds, round,"
                           " think_seconds, travel_seconds, outcome)"
                           " VALUES (1800000001, 2, 'sub', 9, 4, 5, 1, 2.5, last_insert_rowid(), 1.5, 0.5, 'right');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  auto store = SettingsStore::Open(dir.path, log);
  Profiles profiles(*store, log);
  EXPECT_EQ(profiles.All().size(), 2u);
  const AnswerRecords records(*store, log);
  EXPECT_EQ(records.Answers().size(), 3u);
  EXPECT_EQ(records.Answers(bo).size(), 1u);
  ASSERT_EQ(records.Answers(ann).size(), 2u) << "the earlier game's round went to the first profile";
  EXPECT_EQ(records.Answers(ann)[1].op, Operation::Sub);
}

// Every answer is one child's and keeps its time split and outcome: read back per child, and in
// everyone's print the profile column comes after the outcome.
TEST(Profiles, EachChildsAnswersKeepTheirThinkingTimeAndOutcome) {
  Folder dir;
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::Open(dir.path, log);
  Profiles profiles(*store, log);
  const std::int64_t ann = profiles.Add("Ann", 0), bo = profiles.Add("Bo", 1);
  AnswerRecords records(*store, log);
  AnswerRecord right{1'800'000'000, 3, Operation::Mul, 6, 7, 42, true, 4.0f, records.AddRound({0, 1'800'000'000, 3, Operation::Mul, ann})};
  right.thinkSeconds = 2.25f;
  right.travelSeconds = 0.5f;
  AnswerRecord passed{1'800'000'100, 3, Operation::Mul, 8, 7, 0, false, 6.0f, records.AddRound({0, 1'800'000'100, 3, Operation::Mul, bo})};
  passed.passed = true;
  ASSERT_TRUE(records.Add(right));
  ASSERT_TRUE(records.Add(passed));
  const auto anns = records.Answers(ann), bos = records.Answers(bo);
  ASSERT_EQ(anns.size(), 1u);
  ASSERT_EQ(bos.size(), 1u);
  EXPECT_EQ(anns[0].profile, ann);
  EXPECT_FLOAT_EQ(anns[0].thinkSeconds, 2.25f);
  EXPECT_FLOAT_EQ(anns[0].travelSeconds, 0.5f);
  EXPECT_EQ(OutcomeName(anns[0]), std::string("right"));
  EXPECT_EQ(bos[0].profile, bo);
  EXPECT_EQ(OutcomeName(bos[0]), std::string("passed"));
  std::ostringstream out;
  const std::map<std::int64_t, std::string> names{{ann, "Ann"}, {bo, "Bo"}};
  AnswerRecords::PrintTsv(records.Answers(), out, &names);
  const std::string printed = out.str();
  const std::string header = printed.substr(0, printed.find('\n'));
  EXPECT_EQ(header, "time\tgrade\toperation\tfirst\tsecond\tanswer\tright\tseconds\tthink_seconds\ttravel_seconds\toutcome\tprofile");
  EXPECT_NE(printed.find("\t42\t1\t4.00\t2.25\t0.50\tright\tAnn\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\t\t\t6.00\t\t\tpassed\tBo\n"), std::string::npos) << printed;
}

// Opening the record and the profiles once they are set up commits nothing (in the browser each
// commit is a save to its storage, which the frames wait for).
TEST(Profiles, OpeningThemAgainWritesNothing) {
  Folder dir;
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::Open(dir.path, log);
  {
    Profiles profiles(*store, log);
    AnswerRecords records(*store, log);
    ASSERT_TRUE(records.Add(Miss(records.AddRound({0, 1, 3, Operation::Mul, profiles.Add("Ann", 0)}), 7, 10)));
  }
  int commits = 0;
  store->afterCommit = [&] { ++commits; };
  const Profiles profiles(*store, log);
  const AnswerRecords records(*store, log);
  EXPECT_EQ(records.Answers(profiles.Playing()).size(), 1u);
  EXPECT_EQ(commits, 0);
}

// Two children take turns on one device with the review on: each child's misses come back to
// that child only, each round and answer is recorded as theirs, and each keeps their own last
// grade and operation.
TEST(Profiles, TwoChildrenTakingTurnsNeverShareRecordsReviewOrLastChoice) {
  test::TestEngine t(9);
  Profiles profiles(*t.store, t.log);
  const std::int64_t ann = profiles.Add("Ann", 0), bo = profiles.Add("Bo", 1);
  ASSERT_TRUE(ann && bo);
  {
    AnswerRecords records(*t.store, t.log);
    ASSERT_TRUE(records.Add(Miss(records.AddRound({0, test::kReviewNow - kDay, 3, Operation::Mul, bo}), 7, 10)));
  }
  struct Turn {
    std::int64_t child;
    int grade;
    const char* op;
  };
  const Turn turns[] = {{ann, 3, "mul"}, {bo, 3, "mul"}, {ann, 3, "mul"}, {bo, 4, "div"}};
  std::map<std::int64_t, std::size_t> judged{{ann, 0}, {bo, 1}};
  int turn = 0;
  for (const Turn& tn : turns) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    // A fresh engine on the same store for each turn, as a new launch would be.
    Globals::profile = tn.child;
    t.engine = std::make_unique<Engine>(t.log, *t.store, static_cast<std::uint64_t>(20 + turn));
    const test::ReviewRound r = test::PlayWithReview(t, 1.0f, static_cast<std::uint64_t>(20 + turn), tn.grade, tn.op);
    ASSERT_GT(r.judged.size(), 3u);
    judged[tn.child] += r.judged.size();
    if (tn.child == bo && turn == 1) {
      EXPECT_EQ(r.reviews, std::set<int>{0}) << "Bo's miss comes back to Bo";
      EXPECT_EQ(r.judged[0].first, 7);
      EXPECT_EQ(r.judged[0].second, 10);
    }
    if (tn.child == ann) {
      EXPECT_TRUE(r.reviews.empty()) << "Bo's miss never comes back to Ann";
    }
    ++turn;
  }
  const AnswerRecords records(*t.store, t.log);
  for (const std::int64_t child : {ann, bo}) {
    SCOPED_TRACE(child);
    const auto answers = records.Answers(child);
    EXPECT_EQ(answers.size(), judged[child]);
    for (const AnswerRecord& a : answers) EXPECT_EQ(a.profile, child);
    EXPECT_EQ(records.Rounds(child).size(), child == ann ? 2u : 3u);
  }
  EXPECT_EQ(profiles.Find(ann)->grade, 3);
  EXPECT_EQ(profiles.Find(ann)->operation, "mul");
  EXPECT_EQ(profiles.Find(bo)->grade, 4);
  EXPECT_EQ(profiles.Find(bo)->operation, "div");
  Globals::Reset();
}

TEST(Profiles, NicknamesAreCutAsTheEndScreensNamesAndThereAreAtMostEight) {
  test::TestEngine t;
  Profiles profiles(*t.store, t.log);
  EXPECT_EQ(profiles.Add("", 0), 0) << "a nickname is needed";
  const std::string longName(300, 'a');
  const std::int64_t first = profiles.Add(longName, 0);
  ASSERT_NE(first, 0);
  EXPECT_EQ(profiles.Find(first)->nickname, std::string(255, 'a'));
  EXPECT_EQ(profiles.FindOrAdd(longName), first) << "the same cut finds the same child";
  for (int i = 2; i <= 8; ++i) EXPECT_NE(profiles.Add("Child " + std::to_string(i), i % 8), 0);
  EXPECT_EQ(profiles.Add("Ninth", 0), 0);
  EXPECT_EQ(profiles.All().size(), 8u);
  EXPECT_TRUE(profiles.Rename(first, "Mia"));
  EXPECT_TRUE(profiles.SetPicture(first, 5));
  EXPECT_FALSE(profiles.SetPicture(first, Profiles::kPictures)) << "only the game's own pictures";
  EXPECT_EQ(profiles.Find(first)->nickname, "Mia");
  EXPECT_EQ(profiles.Find(first)->picture, 5);
}

// The voice is each child's own choice where one was made, else the grown-ups' for the grade.
TEST(Profiles, EachChildsReadAloudChoiceOverridesTheGradesSetting) {
  test::TestEngine t;
  Profiles profiles(*t.store, t.log);
  const std::int64_t ann = profiles.Add("Ann", 0), bo = profiles.Add("Bo", 1);
  ASSERT_TRUE(profiles.SetReadAloud(ann, 0));
  EXPECT_FALSE(profiles.SetReadAloud(bo, 2));
  const struct {
    std::int64_t child;
    int grade;
    bool heard;
  } cases[] = {{ann, 1, false}, {bo, 1, true}, {bo, 3, false}, {ann, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.child) + " grade " + std::to_string(c.grade));
    profiles.Choose(c.child);
    EXPECT_EQ(ReadAloudFor(*t.store, c.grade), c.heard);
  }
  profiles.Choose(bo);
  ASSERT_TRUE(profiles.SetReadAloud(bo, 1));
  EXPECT_TRUE(ReadAloudFor(*t.store, 3)) << "a change for the child playing counts at once";
  Globals::Reset();
}

// Removing a child deletes that child's profile, rounds and answers, and leaves every other
// child's records, every setting and every high-score table exactly as they were; the child's
// nickname is then in neither the file nor its journal.
TEST(Profiles, RemovingAChildTakesItsBytesOffTheDiskAndNothingElse) {
  Folder dir;
  Log log;
  log.SetEcho(false);
  const std::string gone = "Zqxjkvwyq";
  std::int64_t ann = 0, zed = 0, cy = 0;
  std::vector<SettingsStore::Entry> settings;
  std::vector<AnswerRecord> annBefore, cyBefore;
  {
    auto store = SettingsStore::Open(dir.path, log);
    Profiles profiles(*store, log);
    ann = profiles.Add("Ann", 0);
    zed = profiles.Add(gone, 1);
    cy = profiles.Add("Cy", 2);
    AnswerRecords records(*store, log);
    for (int i = 0; i < 300; ++i)
      for (const std::int64_t child : {ann, zed, cy}) {
        const auto round = records.AddRound({0, 1000 + i, 3, Operation::Mul, child});
        ASSERT_TRUE(records.Add(Miss(round, static_cast<int>(child), i % 11)));
      }
    ASSERT_TRUE(profiles.SetEndName(zed, gone + " the great"));
    ASSERT_TRUE(StoredArrays::WriteIntArray(*store, log, "Scores3Mult", std::vector<std::int32_t>{90, 40}));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, "Names3Mult", std::vector<std::string>{"Ann", "Cy"}));
    settings = store->All();
    annBefore = records.Answers(ann);
    cyBefore = records.Answers(cy);
    ASSERT_NE(FileBytes(store->Path()).find(gone) + FileBytes(store->Path() + "-wal").find(gone),
              2 * std::string::npos)
        << "the nickname was on the disk before";
    // As a build of SQLite that does not wipe by default would have it.
    ASSERT_EQ(sqlite3_exec(store->Database(), "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(profiles.Remove(zed));
    // At once, with the game still running: the file and its journal as they are on the disk.
    for (const char* file : {"", "-wal"})
      EXPECT_EQ(FileBytes(store->Path() + file).find(gone), std::string::npos) << "settings.db" << file;
    EXPECT_EQ(Rows(store->Database(), "PRAGMA secure_delete"), std::vector<std::string>{"0"}) << "as it was";
  }
  auto store = SettingsStore::Open(dir.path, log);
  Profiles profiles(*store, log);
  const AnswerRecords records(*store, log);
  EXPECT_FALSE(profiles.Find(zed));
  EXPECT_EQ(profiles.All().size(), 2u);
  EXPECT_TRUE(records.Answers(zed).empty());
  EXPECT_TRUE(records.Rounds(zed).empty());
  EXPECT_EQ(records.Answers().size(), 600u);
  const auto same = [](const std::vector<AnswerRecord>& a, const std::vector<AnswerRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].time != b[i].time || a[i].first != b[i].first || a[i].second != b[i].second || a[i].round != b[i].round)
        return false;
    return true;
  };
  EXPECT_TRUE(same(records.Answers(ann), annBefore));
  EXPECT_TRUE(same(records.Answers(cy), cyBefore));
  const auto after = store->All();
  ASSERT_EQ(after.size(), settings.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, settings[i].key);
    EXPECT_EQ(after[i].value, settings[i].value);
  }
}

// A child process makes, renames and removes profiles until it is killed with SIGKILL; every
// time, the child who stays keeps every record, the table stays whole, and no profile is left
// without a nickname or half removed (a profile gone with its rounds kept, or the other way).
void MakeRenameRemove(const std::string& dir, int round, int out) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::Open(dir, log);
  if (store->Path().empty()) ::_exit(3);
  Profiles profiles(*store, log);
  AnswerRecords records(*store, log);
  const char ready = 1;
  if (::write(out, &ready, 1) != 1) ::_exit(5);
  for (int i = 0;; ++i) {
    const std::int64_t id = profiles.Add("Temp " + std::to_string(round) + "." + std::to_string(i), i % 8);
    if (id == 0) ::_exit(6);
    for (int k = 0; k < 3; ++k) records.Add(Miss(records.AddRound({0, i, 3, Operation::Mul, id}), k, 2));
    profiles.Rename(id, "Renamed " + std::to_string(i));
    profiles.Remove(id);
  }
}

TEST(Profiles, AKillAtAnyStepOfMakingRenamingOrRemovingLosesNothingElse) {
  Folder dir;
  std::int64_t stay = 0;
  {
    Log log;
    log.SetEcho(false);
    auto store = SettingsStore::Open(dir.path, log);
    Profiles profiles(*store, log);
    stay = profiles.Add("Stay", 0);
    AnswerRecords records(*store, log);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(records.Add(Miss(records.AddRound({0, i, 3, Operation::Mul, stay}), i, 2)));
    ASSERT_TRUE(StoredArrays::WriteIntArray(*store, log, "Scores3Mult", std::vector<std::int32_t>{90, 40}));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, "Names3Mult", std::vector<std::string>{"Stay", "Cy"}));
  }
  std::mt19937 rng(11u);
  std::uniform_int_distribution<int> delayUs(2000, 60000);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const test::ChildResult child = test::RunChild([&](int out) { MakeRenameRemove(dir.path, round, out); },
                                                   std::chrono::microseconds(delayUs(rng)));
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.Killed()) << "child status " << child.status;
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    auto store = SettingsStore::Open(dir.path, log);
    Profiles profiles(*store, log);
    const AnswerRecords records(*store, log);
    EXPECT_EQ(records.Answers(stay).size(), 20u);
    EXPECT_EQ(records.Rounds(stay).size(), 20u);
    EXPECT_EQ(StoredArrays::ReadTextArray(*store, log, "Names3Mult"), (std::vector<std::string>{"Stay", "Cy"}));
    for (const Profile& p : profiles.All()) {
      EXPECT_FALSE(p.nickname.empty());
      if (p.id != stay) {
        EXPECT_LE(records.Rounds(p.id).size(), 3u);
      }
    }
    // No round of a removed child is left over: every round belongs to a profile there is.
    EXPECT_EQ(Rows(store->Database(), "SELECT count(*) FROM round_profiles WHERE profile NOT IN (SELECT id FROM profiles)"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(records.Answers().size(), records.Answers(stay).size() + [&] {
      std::size_t others = 0;
      for (const Profile& p : profiles.All())
        if (p.id != stay) others += records.Answers(p.id).size();
      return others;
    }());
    // Clean up what a kill left half done, as a grown-up would, so the rounds go on below the most.
    for (const Profile& p : profiles.All())
      if (p.id != stay) profiles.Remove(p.id);
  }
}

}  // namespace
}  // namespace ss
