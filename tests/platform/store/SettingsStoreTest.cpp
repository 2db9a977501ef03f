/*
 * Checks a settings store from outside: tests write values, read them back, and compare the files
 * left in the folder and the lines logged with what they expect. A shared fixture supplies a
 * temporary folder and a capturing log, and each test opens its own stores on them. Where
 * persistence matters, the first store is closed by a reset or the end of its scope, and a second
 * one opened on the same folder must find the values in the file. The damage tests put broken
 * bytes at the store's file name before opening it, some of them built through the SQLite C API.
 * Counts of log lines are part of the result, so several tests clear the log just before the step
 * they measure.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Type = SettingsStore::Type;

// GoogleTest builds a new fixture for each test, so no test sees another's files or log lines.
// Stores are locals of the test bodies and hold on to log_ no longer than the fixture lives.
class store_SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Str();
    log_.SetEcho(false);
    // Captured lines are what Lines() returns; the tests count them and search their text.
    log_.SetCapture(true);
  }

  std::string File() const { return dir_ + "/settings.db"; }

  // Every file kept aside so far, by name, with its bytes.
  std::map<std::string, std::string> KeptAside() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      // The trailing dot in the prefix matters: it leaves out settings.db itself and the live
      // settings.db-wal and settings.db-shm, but takes in a kept-aside file together with its own
      // -wal and -shm companions.
      if (name.rfind("settings.db.", 0) == 0) out[name] = ReadBytes(e.path().string());
    }
    return out;
  }

  test::TempDir tmp_{"store"};
  std::string dir_;
  Log log_;
};

TEST_F(store_SettingsStore, ValuesRoundTripAndReadDefaultsOtherwise) {
  auto store = SettingsStore::Open(dir_ + "/a/b", log_);  // creates the folders
  EXPECT_EQ(store->Path(), dir_ + "/a/b/settings.db");
  ASSERT_TRUE(fs::is_regular_file(store->Path()));

  // The length is given because the text holds a NUL after "ti"; without it the string would end
  // there, at 2 characters instead of 31. The quote and the SQL behind it must come back as plain
  // data.
  const std::string withNul("ti\0me's; DROP TABLE settings;--", 31);
  // The smallest int, written as a subtraction because 2147483648 alone does not fit an int
  // literal.
  ASSERT_TRUE(store->SetInt("lives", -2147483647 - 1));
  ASSERT_TRUE(store->SetFloat("volume", 0.1f));
  ASSERT_TRUE(store->SetString("name", withNul));
  ASSERT_TRUE(store->SetString("", "empty key"));

  EXPECT_EQ(store->GetInt("lives"), -2147483647 - 1);
  // Exact equality on purpose: the float must come back bit for bit, not merely close.
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  EXPECT_EQ(store->GetString("name"), withNul);
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->TypeOf("volume"), Type::Float);

  // Missing keys and other types read as the default.
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("name"), 0);
  // "lives" holds an int, yet reading it as a float gives 0 and not a converted number.
  EXPECT_EQ(store->GetFloat("lives"), 0.0f);
  EXPECT_EQ(store->GetString("volume"), "");

  // A key changes type on a new write; a deleted key is gone.
  ASSERT_TRUE(store->SetInt("volume", 7));
  EXPECT_EQ(store->TypeOf("volume"), Type::Int);
  EXPECT_EQ(store->GetFloat("volume"), 0.0f);
  ASSERT_TRUE(store->DeleteKey("lives"));
  EXPECT_FALSE(store->HasKey("lives"));
  EXPECT_TRUE(store->DeleteKey("lives"));  // nothing left to delete is not a failure

  // NaN cannot be stored; the old value stays.
  ASSERT_TRUE(store->SetFloat("speed", 1.5f));
  EXPECT_FALSE(store->SetFloat("speed", NAN));
  EXPECT_EQ(store->GetFloat("speed"), 1.5f);
  EXPECT_TRUE(store->SetFloat("speed", 3.14159274f));
  // Missing keys, reads of another type and the delete of an absent key all happened above without
  // logging anything.
  EXPECT_EQ(log_.Lines().size(), 1u);  // the NaN
}

TEST_F(store_SettingsStore, AllIsSortedAndFloatsReadBackExactly) {
  auto store = SettingsStore::InMemory(log_);
  EXPECT_EQ(store->Path(), "");
  const float third = 1.0f / 3.0f;
  ASSERT_TRUE(store->SetString("b", "two"));
  ASSERT_TRUE(store->SetInt("a", -5));
  ASSERT_TRUE(store->SetFloat("c", third));
  ASSERT_TRUE(store->SetInt("B", 9));

  const auto all = store->All();
  ASSERT_EQ(all.size(), 4u);
  // Keys sort by byte value, so the capital "B" (0x42) comes before "a" (0x61), whatever the order
  // of writing.
  const char* keys[] = {"B", "a", "b", "c"};
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].key, keys[i]);
  EXPECT_EQ(all[0].type, Type::Int);
  EXPECT_EQ(all[0].value, "9");
  EXPECT_EQ(all[1].value, "-5");
  EXPECT_EQ(all[2].type, Type::Text);
  EXPECT_EQ(all[2].value, "two");
  EXPECT_EQ(all[3].type, Type::Float);
  // One third has no short decimal form, so the text must carry enough digits for strtof to arrive
  // at the same float again.
  EXPECT_EQ(std::strtof(all[3].value.c_str(), nullptr), third) << all[3].value;
}

TEST_F(store_SettingsStore, TransactionsCommitWholeOrNotAtAll) {
  auto store = SettingsStore::Open(dir_, log_);
  ASSERT_TRUE(store->SetInt("coins", 10));

  EXPECT_FALSE(store->Transaction([&] {
    store->SetInt("coins", 99);
    store->SetString("new", "x");
    EXPECT_EQ(store->GetInt("coins"), 99);  // the transaction sees its own writes
    return false;
  }));
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_FALSE(store->HasKey("new"));

  // A failing write (NaN) rolls the whole transaction back.
  EXPECT_FALSE(store->Transaction([&] {
    store->SetInt("coins", 11);
    // The result of the failed write is ignored and the callback returns true, so the store itself
    // has to remember the failure until the transaction ends.
    store->SetFloat("bad", NAN);
    return true;
  }));
  EXPECT_EQ(store->GetInt("coins"), 10);

  // A nested transaction joins the outer one: its failure undoes everything.
  EXPECT_FALSE(store->Transaction([&] {
    store->SetInt("coins", 12);
    // The inner write succeeds and then "&& false" reports failure. The outer callback still
    // returns true, but coins must stay 10 and "inner" must not exist.
    EXPECT_FALSE(store->Transaction([&] { return store->SetInt("inner", 1) && false; }));
    return true;
  }));
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_FALSE(store->HasKey("inner"));

  EXPECT_TRUE(store->Transaction([&] {
    return store->SetInt("coins", 13) && store->Transaction([&] { return store->SetInt("inner", 2); });
  }));

  // An exception rolls back and leaves the store usable.
  EXPECT_THROW(store->Transaction([&]() -> bool {
    store->SetInt("coins", 14);
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  // 13 comes from the committed transaction before; the 14 written just ahead of the throw is
  // gone.
  EXPECT_EQ(store->GetInt("coins"), 13);
  EXPECT_TRUE(store->SetInt("after", 1));

  // Closing first means the values below come from the file. "after" being there also shows that
  // the exception left no transaction open to swallow later writes.
  store.reset();
  auto reopened = SettingsStore::Open(dir_, log_);
  EXPECT_EQ(reopened->GetInt("coins"), 13);
  EXPECT_EQ(reopened->GetInt("inner"), 2);
  EXPECT_EQ(reopened->GetInt("after"), 1);
}

// The hook a platform uses to make a commit safe: once per commit, never for writes that are
// still inside a transaction, rolled back, failed, or only in memory.
TEST_F(store_SettingsStore, AfterCommitRunsOncePerCommitToTheFile) {
  auto store = SettingsStore::Open(dir_, log_);
  int commits = 0;
  store->afterCommit = [&] { ++commits; };
  struct Case {
    const char* what;
    std::function<bool()> writes;
    int expected;
  };
  // The cases share one store and run in this order: the delete removes the key the first case
  // wrote. The two cases that are meant to fail negate their result, so true means "behaved as
  // expected" in every row.
  const std::vector<Case> cases = {
      {"a write on its own", [&] { return store->SetInt("a", 1); }, 1},
      {"a text and a float", [&] { return store->SetString("t", "x") && store->SetFloat("f", 1.5f); }, 2},
      {"a delete", [&] { return store->DeleteKey("a"); }, 1},
      {"a transaction of two writes",
       [&] { return store->Transaction([&] { return store->SetInt("b", 1) && store->SetInt("c", 2); }); }, 1},
      {"a nested transaction",
       [&] {
         return store->Transaction(
             [&] { return store->SetInt("b", 3) && store->Transaction([&] { return store->SetInt("c", 4); }); });
       },
       1},
      {"a rolled-back transaction", [&] { return !store->Transaction([&] { return store->SetInt("b", 5) && false; }); }, 0},
      {"a failed write", [&] { return !store->SetFloat("bad", NAN); }, 0},
  };
  for (const Case& c : cases) {
    commits = 0;
    ASSERT_TRUE(c.writes()) << c.what;
    EXPECT_EQ(commits, c.expected) << c.what;
  }

  auto memory = SettingsStore::InMemory(log_);
  memory->afterCommit = [&] { ++commits; };
  commits = 0;
  ASSERT_TRUE(memory->SetInt("a", 1));
  EXPECT_EQ(commits, 0) << "an in-memory store has nothing to make safe";
}

TEST_F(store_SettingsStore, ValuesSurviveReopeningInWalMode) {
  {
    auto store = SettingsStore::Open(dir_, log_);
    ASSERT_TRUE(store->SetInt("level", 4));
    ASSERT_TRUE(store->SetFloat("music", 0.75f));
    ASSERT_TRUE(store->SetString("player", "Ada"));
  }
  auto store = SettingsStore::Open(dir_, log_);
  EXPECT_EQ(store->Path(), File());
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(store->GetFloat("music"), 0.75f);
  EXPECT_EQ(store->GetString("player"), "Ada");
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_TRUE(KeptAside().empty());

  // A second, plain SQLite connection asks for the mode. WAL is recorded in the database file, so
  // a connection that never set it still reports it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement and must be compared before sqlite3_finalize releases it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(store_SettingsStore, ValueDamagedInsideTheFileReadsDefaultWithALogLine) {
  { SettingsStore::Open(dir_, log_)->SetInt("stars", 3); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // Only the value changes; the row's type column still says int. That is why TypeOf answers Int
  // below while GetInt cannot make a number of "lots" and falls back to 0.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 'lots' WHERE key = 'stars'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = SettingsStore::Open(dir_, log_);
  EXPECT_EQ(store->TypeOf("stars"), Type::Int);
  log_.Clear();
  EXPECT_EQ(store->GetInt("stars"), 0);
  EXPECT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(store->SetInt("stars", 4));  // a fresh write repairs it
  EXPECT_EQ(store->GetInt("stars"), 4);
}

// Bytes of an SQLite file built by `sql`, made outside the settings folder.
std::string DatabaseBytes(const std::string& scratch, const char* sql) {
  const std::string path = scratch + "/made.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::string bytes = ReadBytes(path);
  // Both callers use the same path, so a file left behind would make the next CREATE TABLE fail on
  // an existing table.
  fs::remove(path);
  return bytes;
}

TEST_F(store_SettingsStore, DamagedFileIsKeptAsideAndAFreshOneStarted) {
  const std::string scratch = dir_ + "/scratch";
  fs::create_directory(scratch);
  std::string corruptPage = DatabaseBytes(
      scratch,
      "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT, value);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
      " INSERT INTO settings SELECT 'key' || i, 'int', i FROM n;");
  ASSERT_GT(corruptPage.size(), 3 * 4096u);
  // Overwrites bytes 4096 to 12287, the second and third pages at 4096 bytes a page. The first
  // page, with the file header and the schema, stays whole, so this still looks like a database
  // and the damage shows only further in.
  for (std::size_t i = 4096; i < 3 * 4096; ++i) corruptPage[i] = static_cast<char>(0xA5);

  struct Case {
    const char* name;
    std::string bytes;
    std::string wal;  // a companion -wal file, when not empty
  };
  const Case cases[] = {
      {"garbage", "this is not a database, just words\n\x01\x02\xff", ""},
      {"garbage with wal", std::string(5000, 'z'), "stale journal bytes"},
      {"wrong table shape", DatabaseBytes(scratch, "CREATE TABLE settings (name TEXT, score INTEGER);"), ""},
      {"corrupt page", corruptPage, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // KeptAside returns a snapshot, so removing files during the loop is fine. Without this, an
    // earlier case's file could be taken for the current one.
    for (const auto& [name, bytes] : KeptAside()) fs::remove(dir_ + "/" + name);
    WriteBytes(File(), c.bytes);
    if (!c.wal.empty()) WriteBytes(File() + "-wal", c.wal);
    log_.Clear();

    auto store = SettingsStore::Open(dir_, log_);
    EXPECT_EQ(store->Path(), File());
    // Rows on pages the damage left whole are read back by the recovery; the others start afresh.
    EXPECT_EQ(store->HasKey("key2000"), std::string(c.name) == "corrupt page");
    EXPECT_TRUE(store->SetInt("fresh", 1));
    store.reset();

    const auto aside = KeptAside();
    ASSERT_FALSE(aside.empty());
    // The map is sorted and the bare name is a prefix of its -wal and -shm companions, so it comes
    // first.
    const std::string asideName = aside.begin()->first;
    EXPECT_EQ(aside.begin()->second, c.bytes);
    std::set<std::string> names, expected{asideName};
    for (const auto& [n, bytes] : aside) names.insert(n);
    names.erase(asideName + "-shm");  // SQLite's index of the journal, made while it looked
    if (!c.wal.empty()) {
      expected.insert(asideName + "-wal");
      EXPECT_EQ(aside.at(asideName + "-wal"), c.wal);
    }
    EXPECT_EQ(names, expected);

    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string& line = log_.Lines()[0].text;
    EXPECT_EQ(log_.Lines()[0].level, Log::Level::Error);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The one line must name both the damaged path and the place its bytes went.
    EXPECT_NE(line.find("'" + File() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("'" + dir_ + "/" + asideName + "'"), std::string::npos) << line;

    EXPECT_EQ(SettingsStore::Open(dir_, log_)->GetInt("fresh"), 1);
    EXPECT_EQ(log_.Lines().size(), 1u);  // the fresh file is healthy
  }
}

TEST_F(store_SettingsStore, SecondDamagedFileNeverOverwritesAnEarlierOne) {
  // Files already holding the names of this second and the next two are left alone too.
  std::time_t now = std::time(nullptr);
  for (int s = 0; s < 3; ++s) {
    std::time_t t = now + s;
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The stamp has one-second resolution, so three decoys cover a run that crosses into the next
    // second or two. The store must then find a name beyond the plain stamp.
    WriteBytes(File() + ".damaged-" + stamp, "decoy " + std::to_string(s));
  }
  WriteBytes(File(), "first damaged file");
  SettingsStore::Open(dir_, log_).reset();
  // Replaces the healthy file the first Open started, which was closed by the reset above.
  WriteBytes(File(), "second damaged file");
  SettingsStore::Open(dir_, log_).reset();

  // Contents are compared rather than names, since the names depend on the clock. A multiset would
  // also show a file kept twice.
  std::multiset<std::string> contents;
  for (const auto& [name, bytes] : KeptAside()) contents.insert(bytes);
  EXPECT_EQ(contents, (std::multiset<std::string>{"decoy 0", "decoy 1", "decoy 2", "first damaged file",
                                                  "second damaged file"}));
  EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(store_SettingsStore, UnwritableFolderGivesAnInMemoryStore) {
  WriteBytes(dir_ + "/plain-file", "not a folder");
  // A regular file stands where a folder is needed, once as the folder itself and once as its
  // parent. This fails even for a root user, whom permission bits would not stop.
  for (const std::string& folder : {dir_ + "/plain-file", dir_ + "/plain-file/sub"}) {
    SCOPED_TRACE(folder);
    log_.Clear();
    auto store = SettingsStore::Open(folder, log_);
    // An empty path is how a caller can tell that the store lives only in memory.
    EXPECT_EQ(store->Path(), "");
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].text.find("'" + folder + "'"), std::string::npos) << log_.Lines()[0].text;
    EXPECT_TRUE(store->SetInt("level", 2));
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_EQ(ReadBytes(dir_ + "/plain-file"), "not a folder");
  }
}

}  // namespace
}  // namespace ss
