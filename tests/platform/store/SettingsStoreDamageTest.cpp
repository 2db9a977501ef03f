// Damage the store did not cause, and files it may not touch: whatever happens, every value the
// file still holds stays readable or kept, and each case says so in one line.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/FileBytes.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFiles.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Values that fill a table page and an index page of their own (page 2 and page 3).
std::map<std::string, std::string> Values() {
  std::map<std::string, std::string> out;
  // 24 rows of 90 characters, each with its own letter from 'a' to 'x', so a value that came back
  // under the wrong key would be noticed.
  for (int i = 0; i < 24; ++i) out["Key" + std::to_string(i)] = std::string(90, static_cast<char>('a' + i));
  return out;
}

// Gives each test its own folder and a silent, captured log, with helpers to build a sound store
// and to find the files a repair set aside.
class store_SettingsStoreDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Str();
    log_.SetEcho(false);
    log_.SetCapture(true);
  }

  std::string File() const { return dir_ + "/settings.db"; }
  // Returns the bytes of the main file alone. The inner scope closes the store first, because
  // closing the last connection moves what is in the write-ahead log into that file.
  std::string MakeStore() {
    {
      auto store = SettingsStore::Open(dir_, log_);
      for (const auto& [k, v] : Values()) EXPECT_TRUE(store->SetString(k, v));
    }
    log_.Clear();
    return ReadBytes(File());
  }
  // Lists names that start with "settings.db." plus the tag. Journals are left out unless `all` is
  // set, so a plain count is a count of stores. The dot keeps the live settings.db and
  // settings.db-wal out even when the tag is empty.
  std::vector<std::string> Aside(const std::string& tag, bool all = false) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      // The part from the last hyphen on is looked up in the joined list of suffixes.
      const bool companion = n.find_last_of('-') != std::string::npos &&
                             std::string("-wal-shm-journal").find(n.substr(n.find_last_of('-'))) != std::string::npos;
      if (n.rfind("settings.db." + tag, 0) == 0 && (!companion || all)) out.push_back(n);
    }
    return out;
  }
  int Errors() const {
    int n = 0;
    for (const auto& l : log_.Lines()) n += l.level == Log::Level::Error;
    return n;
  }

  test::TempDir tmp_{"damage"};
  std::string dir_;
  Log log_;
};

TEST_F(store_SettingsStoreDamage, DamageKeepsTheFileAsideAndEveryRowThatCanBeRead) {
  const std::string good = MakeStore();
  // Page 1 holds the schema, page 2 the table and page 3 the index of the keys; the offsets below
  // rely on this layout.
  ASSERT_EQ(good.size(), 3 * 4096u) << "the values no longer make a table page and an index page";
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;  // what the one error line says was done
    bool everyRow;
  };
  std::string flippedIndex = good, flippedTable = good, torn = good;
  // Flipping 0x20 changes the case of a letter: the page stays well formed, but the index no
  // longer agrees with the table.
  flippedIndex[2 * 4096 + 4000] ^= 0x20;  // a letter of a key inside the index
  // The count is two bytes, high byte first: 24 is 0x0018, and the flip makes it 0xff18, or 65304
  // cells, which no page can hold.
  flippedTable[4096 + 3] ^= 0xff;          // the table page's cell count
  // A leaf's header is 8 bytes and its pointers 2 bytes each, so these 32 bytes wipe 16 of the 24
  // pointers.
  for (std::size_t i = 4096 + 8; i < 4096 + 40; ++i) torn[i] = 0;  // its cell pointers
  // Where only the index is hurt, the table still has each row, so nothing may be lost. Cutting at
  // 2 * 4096 drops page 3 and leaves the table page whole.
  const Case cases[] = {
      {"last byte cut off", good.substr(0, good.size() - 1), "rebuilt its indexes", true},
      {"index page cut off", good.substr(0, 2 * 4096), "rows that could still be read", true},
      {"key flipped in the index", flippedIndex, "rebuilt its indexes", true},
      {"table page header", flippedTable, "with the 24 rows that could still be read", true},
      {"table page torn", torn, "started a fresh file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files kept by the case before would spoil the count of exactly one below.
    for (const auto& n : Aside("damaged", true)) fs::remove(dir_ + "/" + n);
    WriteBytes(File(), c.bytes);
    log_.Clear();
    {
      auto store = SettingsStore::Open(dir_, log_);
      ASSERT_EQ(Errors(), 1);
      EXPECT_NE(log_.Lines()[0].text.find(c.line), std::string::npos) << log_.Lines()[0].text;
      int kept = 0;
      for (const auto& [k, v] : Values()) {
        const std::string got = store->GetString(k);
        if (c.everyRow) {
          EXPECT_EQ(got, v) << k;
        }
        kept += got == v;
      }
      if (!c.everyRow) {
        // Some loss is required here, which shows that the damage really reached the rows.
        EXPECT_LT(kept, 24);
      }
      EXPECT_TRUE(store->SetInt("after", 1));  // and it takes writes, all of it durable
    }
    const auto aside = Aside("damaged");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir_ + "/" + aside[0]), c.bytes) << "the file as it was is kept";
    log_.Clear();
    // A second start finds the write made after the repair and logs no error, so the repair is not
    // repeated.
    EXPECT_EQ(SettingsStore::Open(dir_, log_)->GetInt("after"), 1);
    EXPECT_EQ(Errors(), 0) << log_.Lines()[0].text;
  }
}

TEST_F(store_SettingsStoreDamage, RowsAfterADamagedPageAreCarriedOver) {
  // Enough rows for several table pages; one leaf in the middle is wiped.
  {
    auto store = SettingsStore::Open(dir_, log_);
    // The keys k1000 to k1399 have equal length, so their text order is also their numeric order.
    // At 65 bytes or more of key and value a row, 400 rows take at least 26000 bytes, well over
    // one page.
    ASSERT_TRUE(store->Transaction([&] {
      for (int i = 0; i < 400; ++i)
        if (!store->SetString("k" + std::to_string(1000 + i), std::string(60, 'v'))) return false;
      return true;
    }));
  }
  std::string bytes = ReadBytes(File());
  // SQLite itself is asked where the table starts, and the connection is closed again before the
  // file is overwritten.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'settings'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int root = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  // The root is an interior page; its first child pointer names the leftmost leaf... take the
  // leaf that the root's second cell points to, a leaf in the middle.
  const std::size_t rootAt = static_cast<std::size_t>(root - 1) * 4096;
  // 0x05 marks an interior page of a table, one that holds pointers to child pages rather than
  // rows.
  ASSERT_EQ(static_cast<unsigned char>(bytes[rootAt]), 0x05) << "the table should span several pages";
  // An interior page's header is 12 bytes, so the two-byte cell pointers start there and bytes 14
  // and 15 are the second one, high byte first.
  const std::size_t cell = (static_cast<unsigned char>(bytes[rootAt + 14]) << 8) | static_cast<unsigned char>(bytes[rootAt + 15]);
  // A cell on such a page opens with the number of its child page in four bytes, high byte first.
  // Pages are numbered from 1, hence the leaf - 1 below.
  const std::size_t leaf = (static_cast<unsigned char>(bytes[rootAt + cell]) << 24 |
                            static_cast<unsigned char>(bytes[rootAt + cell + 1]) << 16 |
                            static_cast<unsigned char>(bytes[rootAt + cell + 2]) << 8 |
                            static_cast<unsigned char>(bytes[rootAt + cell + 3]));
  // 0xA5 is no valid page type, so the leaf cannot be read as a page at all.
  for (std::size_t i = 0; i < 4096; ++i) bytes[(leaf - 1) * 4096 + i] = static_cast<char>(0xA5);
  WriteBytes(File(), bytes);
  log_.Clear();

  auto store = SettingsStore::Open(dir_, log_);
  ASSERT_EQ(Errors(), 1);
  EXPECT_NE(log_.Lines()[0].text.find("rows that could still be read"), std::string::npos) << log_.Lines()[0].text;
  EXPECT_EQ(store->GetString("k1000"), std::string(60, 'v'));  // before the damage
  EXPECT_EQ(store->GetString("k1399"), std::string(60, 'v'));  // after it: read from the far end
  int kept = 0;
  for (int i = 0; i < 400; ++i) kept += store->HasKey("k" + std::to_string(1000 + i));
  // One leaf of 4096 bytes holds at most 63 rows of 65 bytes, so losing a hundred would mean that
  // readable rows were dropped too.
  EXPECT_GT(kept, 300);
  EXPECT_LT(kept, 400);
}

// Files the game may not touch are refused by their modes, so this runs as nobody when the
// tests run as root (root's rights would open them all).
TEST_F(store_SettingsStoreDamage, AFileTheGameMayNotTouchIsLeftAsItIs) {
  const std::string bytes = MakeStore();
  struct Case {
    const char* name;
    mode_t fileMode, dirMode;
    bool readable;  // the values are shown
  };
  // In a read-only folder the file itself may be written, but no journal can be made beside it, so
  // the store still has to open read-only.
  const Case cases[] = {
      {"file read-only", 0444, 0777, true},
      {"folder read-only", 0666, 0555, true},
      {"file unreadable", 0000, 0777, false},
  };
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File(), bytes);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(File() + suffix);  // made by an earlier case
    // The modes are set after the file is written, since an ordinary user could not write to it
    // afterwards.
    ASSERT_EQ(::chmod(File().c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), c.dirMode), 0);
    // An EXPECT that fails in a child process would not fail this test, so the child gathers its
    // complaints as text and sends them back. Empty output means that all went well.
    const test::ChildResult child = test::RunChild([&](int out) {
      std::string report;
      // Rights are given up in the child alone; the parent still needs its own to restore the
      // modes and go on with the next case.
      if (!test::DropPrivileges()) {
        report = "skip";
      } else {
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        auto store = SettingsStore::Open(dir_, log);
        if (c.readable) {
          if (!store->ReadOnly() || store->Path() != File()) report += "not opened read-only; ";
          for (const auto& [k, v] : Values())
            if (store->GetString(k) != v) report += k + " not shown; ";
        } else if (!store->Path().empty()) {
          // An empty path is how a store that lives in memory shows itself.
          report += "not in memory; ";
        }
        if (log.Lines().size() != 1) report += std::to_string(log.Lines().size()) + " lines at open; ";
        else if (log.Lines()[0].text.find("left as it is") == std::string::npos) report += log.Lines()[0].text + "; ";
        log.Clear();
        // The result is judged only for the readable cases, where the store is the file itself and
        // must refuse.
        const bool wrote = store->SetInt("counter", 4);
        if (c.readable) {
          if (wrote) report += "a write was taken; ";
          if (log.Lines().size() != 1 || log.Lines()[0].text.find("read-only") == std::string::npos)
            report += "the refused write did not say why; ";
          if (store->Transaction([&] { return store->SetInt("a", 1); })) report += "a transaction was taken; ";
        }
      }
      (void)!::write(out, report.data(), report.size());
    });
    ::chmod(dir_.c_str(), 0755);
    ::chmod(File().c_str(), 0644);
    // The modes are restored before the first check that can leave the test, so the folder can
    // still be cleaned up.
    ASSERT_TRUE(child.ExitedWith(0)) << child.status;
    if (child.output == "skip") GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_EQ(child.output, "");
    EXPECT_EQ(ReadBytes(File()), bytes) << "the file is left exactly as it was";
    EXPECT_TRUE(Aside("damaged").empty());
  }
}

// Anything but a regular file at one of the store's names is never opened (a FIFO would block
// for ever) nor moved: each start ends within seconds, on an in-memory store, with one line.
TEST_F(store_SettingsStoreDamage, AnythingButAFileAtTheStoresNamesIsLeftAlone) {
  // Sound bytes, put at settings.db whenever the odd thing sits at one of the other names, so that
  // it is the only obstacle.
  const std::string bytes = MakeStore();
  struct Kind {
    const char* name;
    std::function<bool(const std::string&)> make;
  };
  const Kind kinds[] = {
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a socket",
       [](const std::string& p) {
         // Binding creates the socket's name in the folder, and closing the descriptor leaves it
         // there.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         // sun_path is a short fixed array, so a path that does not fit with its final zero is
         // refused rather than cut.
         if (fd < 0 || p.size() >= sizeof addr.sun_path) return false;
         std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
         const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
         ::close(fd);
         return ok;
       }},
      {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
      {"a device", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
  };
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".fresh"}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + " at settings.db" + suffix);
      // Starting from an empty folder keeps one combination's leftovers out of the next.
      fs::remove_all(dir_);
      fs::create_directory(dir_);
      if (*suffix) WriteBytes(File(), bytes);
      const std::string at = File() + suffix;
      ASSERT_TRUE(kind.make(at));
      const test::ChildResult child = test::RunChild([&](int out) {
        ::alarm(5);  // a start that blocks is a failure, not a hung test
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        auto store = SettingsStore::Open(dir_, log);
        std::string report;
        if (!store->Path().empty() || !store->FellBack()) report += "not in memory; ";
        if (log.Lines().size() != 1) report += std::to_string(log.Lines().size()) + " lines; ";
        else if (log.Lines()[0].text.find(kind.name) == std::string::npos) report += log.Lines()[0].text + "; ";
        (void)!::write(out, report.data(), report.size());
      });
      // The alarm's signal ends a child that blocks, so a hang appears here as death by signal
      // instead of a normal exit.
      ASSERT_TRUE(child.ExitedWith(0)) << "status " << child.status << (WIFSIGNALED(child.status) ? " (hung)" : "");
      EXPECT_EQ(child.output, "");
      // symlink_status looks at the link itself; following it would only show that /dev/zero
      // exists.
      EXPECT_TRUE(fs::exists(fs::symlink_status(at))) << "it is left where it was";
      if (*suffix) {
        EXPECT_EQ(ReadBytes(File()), bytes);
      }
      EXPECT_TRUE(Aside("damaged", true).empty());
    }
  }
}

// Two copies of the game started at the same moment on a new store, twenty times: neither may
// take the other's live journal for an orphan or fall back to memory, and every write of each
// is kept.
TEST_F(store_SettingsStoreDamage, TwoCopiesStartedTogetherShareTheStore) {
  constexpr int kWrites = 40;
  for (int race = 0; race < 20; ++race) {
    SCOPED_TRACE("race " + std::to_string(race));
    // The folder goes as well, so the two copies also race to create it.
    fs::remove_all(dir_);
    // A starting gate: nothing is written to it, and a read returns once every write end is
    // closed. That is why each child closes its own copy of go[1] before it waits.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // `which` is captured by value because the returned function outlives this call's parameter;
    // what it takes by reference lives on in the loop.
    auto copy = [&](int which) {
      return [&, which](int out) {
        ::alarm(30);
        ::close(go[1]);
        char c;
        (void)!::read(go[0], &c, 1);  // both start when the pipe closes
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        auto store = SettingsStore::Open(dir_, log);
        std::string report;
        if (store->Path() != File()) report += "not on the file; ";
        for (int i = 0; i < kWrites; ++i)
          if (!store->SetInt("copy" + std::to_string(which) + "." + std::to_string(i), i)) report += "a write failed; ";
        for (const auto& line : log.Lines())
          if (line.level == Log::Level::Error) report += line.text + "; ";
        (void)!::write(out, report.data(), report.size());
      };
    };
    // Both forked from this one thread (a fork from a second thread may inherit a held lock).
    std::string outputs[2];
    int statuses[2] = {0, 0};
    int reports[2][2];
    pid_t pids[2];
    for (int which = 0; which < 2; ++which) {
      // Each child reports through a pipe of its own. The parent closes its write end after the
      // fork, so its read ends when the child exits.
      ASSERT_EQ(::pipe(reports[which]), 0);
      pids[which] = ::fork();
      ASSERT_GE(pids[which], 0);
      if (pids[which] == 0) {
        ::close(reports[which][0]);
        // The child then leaves through _exit, which runs no destructors: the temporary folder
        // belongs to the parent and must not be removed from here.
        copy(which)(reports[which][1]);
        ::_exit(0);
      }
      ::close(reports[which][1]);
    }
    ::close(go[0]);
    ::close(go[1]);  // both start now
    // Each pipe is read to its end before the wait; a child with a report larger than the pipe
    // could otherwise never finish writing it.
    for (int which = 0; which < 2; ++which) {
      char buf[4096];
      ssize_t n;
      while ((n = ::read(reports[which][0], buf, sizeof buf)) > 0) outputs[which].append(buf, static_cast<std::size_t>(n));
      ::close(reports[which][0]);
      ::waitpid(pids[which], &statuses[which], 0);
    }
    for (int which = 0; which < 2; ++which) {
      EXPECT_TRUE(WIFEXITED(statuses[which]) && WEXITSTATUS(statuses[which]) == 0) << statuses[which];
      EXPECT_EQ(outputs[which], "") << "copy " << which;
    }
    EXPECT_TRUE(Aside("orphaned", true).empty());
    log_.Clear();
    auto store = SettingsStore::Open(dir_, log_);
    int kept = 0;
    for (int which = 0; which < 2; ++which)
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = "copy" + std::to_string(which) + "." + std::to_string(i);
        // GetInt gives 0 for a key that is missing, so without HasKey a lost write of i = 0 would
        // count as kept.
        kept += store->HasKey(key) && store->GetInt(key) == i;
      }
    EXPECT_EQ(kept, 2 * kWrites);
    if (HasFailure()) break;
  }
}

// What the game keeps about a child is its user's alone whatever the umask: folders it makes are
// 0700, the store and its journals 0600; a repaired store keeps the mode its file had.
TEST_F(store_SettingsStoreDamage, TheStoreIsPrivateWhateverTheUmaskAndARepairKeepsItsMode) {
  // Gives -1 when the file is not there, which equals no mode, so a missing journal fails the
  // comparison too.
  const auto modeOf = [](const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    // Neither folder exists yet, so the store has to make both, and the mode of each is checked.
    const std::string top = dir_ + "/data" + std::to_string(mask), nested = top + "/sumsplash";
    // The umask belongs to the whole process, so it is put back after the block for the tests that
    // follow.
    const mode_t before = ::umask(mask);
    {
      Log log;
      log.SetEcho(false);
      auto store = SettingsStore::Open(nested, log);
      EXPECT_TRUE(store->SetInt("counter", 3));
      EXPECT_EQ(modeOf(top), 0700);
      EXPECT_EQ(modeOf(nested), 0700);
      // Checked while the store is open, because the journals go away when it closes.
      for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(nested + "/settings.db" + suffix), 0600) << suffix;
    }
    ::umask(before);
  }
  const std::string good = MakeStore();
  std::string flippedIndex = good;
  flippedIndex[2 * 4096 + 4000] ^= 0x20;
  // Both ways of repairing are covered: copying the rows into a new file, and rebuilding the
  // index.
  for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"rows read out", good.substr(0, 2 * 4096)},
                                    {"index rebuilt", flippedIndex}}) {
    // 0640 is not what a new store gets, so it can only come from the damaged file; 0600 alone
    // would prove nothing.
    for (const int mode : {0640, 0600}) {
      SCOPED_TRACE(std::string(what) + " at " + std::to_string(mode));
      // Journals left by the round before do not belong to the bytes written next.
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(File() + suffix);
      WriteBytes(File(), bytes);
      ASSERT_EQ(::chmod(File().c_str(), static_cast<mode_t>(mode)), 0);
      log_.Clear();
      auto store = SettingsStore::Open(dir_, log_);
      ASSERT_EQ(Errors(), 1);
      EXPECT_EQ(store->GetString("Key3"), Values()["Key3"]);
      EXPECT_EQ(modeOf(File()), mode);
    }
  }
}

// With the whole file's check left for later, damage outside the settings table costs the start
// nothing: the check after the first frame finds it with one line, and the next start repairs it.
TEST_F(store_SettingsStoreDamage, AFullCheckLeftForLaterRepairsAtTheNextStart) {
  SettingsStore::OpenOptions later;
  later.tables = "CREATE TABLE IF NOT EXISTS big (id INTEGER PRIMARY KEY, note TEXT NOT NULL)";
  later.checkLater = true;
  int leaf = 0;
  {
    auto store = SettingsStore::Open(dir_, log_, later);
    ASSERT_TRUE(store->SetInt("counter", 9));
    sqlite3* db = store->Database();
    // IF NOT EXISTS makes this harmless should the table be there already.
    ASSERT_EQ(sqlite3_exec(db, later.tables.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // 400 notes of 60 characters come to 24000 bytes, so the table spans several leaves.
    ASSERT_EQ(sqlite3_exec(db,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                           " INSERT INTO big (note) SELECT printf('%060d', i) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // dbstat lists the pages of the database by owner, and an SQLite built without that table
    // fails here. The offset takes the third leaf listed for `big`, a page that holds none of the
    // settings.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'big' AND pagetype = 'leaf' LIMIT 1 OFFSET 2",
                                 -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    leaf = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
  }
  std::string bytes = ReadBytes(File());
  for (std::size_t i = 0; i < 4096; ++i) bytes[static_cast<std::size_t>(leaf - 1) * 4096 + i] = static_cast<char>(0xA5);
  WriteBytes(File(), bytes);

  log_.Clear();
  {
    auto store = SettingsStore::Open(dir_, log_, later);
    EXPECT_EQ(Errors(), 0) << "the start checked more than the settings";
    EXPECT_EQ(store->GetInt("counter"), 9);
    // False reports the damage, but this run goes on with the file as it is. The second call below
    // returns true, so the same damage is logged once.
    EXPECT_FALSE(store->CheckInFull());
    ASSERT_EQ(Errors(), 1);
    EXPECT_NE(log_.Lines()[0].text.find("repaired at the next start"), std::string::npos) << log_.Lines()[0].text;
    EXPECT_TRUE(store->CheckInFull()) << "once";
  }
  log_.Clear();
  {
    // The options still ask for a late check, yet this start checks the whole file, because the
    // run before left a mark in the store.
    auto store = SettingsStore::Open(dir_, log_, later);
    ASSERT_EQ(Errors(), 1);
    EXPECT_NE(log_.Lines()[0].text.find("fails its integrity check"), std::string::npos) << log_.Lines()[0].text;
    EXPECT_EQ(store->GetInt("counter"), 9);
    EXPECT_EQ(Aside("damaged").size(), 1u);
    EXPECT_TRUE(store->CheckInFull());
  }
  log_.Clear();
  auto store = SettingsStore::Open(dir_, log_, later);
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0].text;
  EXPECT_TRUE(store->CheckInFull());
  // Only the counter is left; a mark that stayed among the settings would make it two.
  EXPECT_EQ(store->All().size(), 1u) << "the mark for a full check is gone";
}

TEST_F(store_SettingsStoreDamage, AJournalWithoutItsFileIsKeptAside) {
  // A journal as a kill leaves it: written while the store was open, before it closed.
  std::string wal;
  {
    auto store = SettingsStore::Open(dir_, log_);
    ASSERT_TRUE(store->SetInt("counter", 7));
    // Read while the store is open, since a normal close empties the journal into the main file
    // and removes it.
    wal = ReadBytes(File() + "-wal");
  }
  ASSERT_FALSE(wal.empty());
  for (const bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "beside an empty file" : "beside no file");
    for (const auto& n : Aside("orphaned", true)) fs::remove(dir_ + "/" + n);
    fs::remove(File());
    if (emptyFile) WriteBytes(File(), "");
    WriteBytes(File() + "-wal", wal);
    log_.Clear();
    auto store = SettingsStore::Open(dir_, log_);
    // Lines of any level are counted, so setting the journal aside may be mentioned once and
    // nothing else said.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].text.find("kept the journal"), std::string::npos) << log_.Lines()[0].text;
    EXPECT_EQ(store->Path(), File());
    EXPECT_TRUE(store->SetInt("fresh", 1));
    std::string kept;
    for (const auto& n : Aside("orphaned", true))
      if (n.size() > 4 && n.substr(n.size() - 4) == "-wal") kept = ReadBytes(dir_ + "/" + n);
    // Byte for byte the same: the journal may hold the only copy of its writes, so it must be
    // neither replayed into the new store nor cut short.
    EXPECT_EQ(kept, wal);
  }
}

TEST_F(store_SettingsStoreDamage, AnEmptyFileFromAStartCutShortIsStartedAfresh) {
  WriteBytes(File(), "");
  {
    auto store = SettingsStore::Open(dir_, log_);
    EXPECT_EQ(store->Path(), File());
    EXPECT_EQ(Errors(), 0);
    EXPECT_TRUE(store->SetInt("counter", 2));
  }
  // An empty tag matches any name that starts with "settings.db.", whatever reason it was kept
  // for.
  EXPECT_TRUE(Aside("", true).empty()) << "nothing to keep aside";
  EXPECT_EQ(SettingsStore::Open(dir_, log_)->GetInt("counter"), 2);
}

TEST_F(store_SettingsStoreDamage, ARowOfAnUnknownTypeIsKeptAsideOnce) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // Built by hand in the store's own layout: 'blob' is a type the store does not know, and 'level'
  // is a sound row beside it that must be unaffected.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                         "INSERT INTO settings VALUES ('counter', 'blob', x'0102'), ('level', 'int', 3);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    log_.Clear();
    auto store = SettingsStore::Open(dir_, log_);
    // The first start reads 0, as for a missing key, because the odd row is out of the table. The
    // second reads the 5 that the first one wrote under the freed key.
    EXPECT_EQ(store->GetInt("counter"), start == 0 ? 0 : 5);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->All().size(), start == 0 ? 1u : 2u);
    EXPECT_TRUE(store->SetInt("counter", 5));
    EXPECT_EQ(log_.Lines().size(), start == 0 ? 1u : 0u);
    if (start == 0) {
      EXPECT_NE(log_.Lines()[0].text.find("'counter'"), std::string::npos) << log_.Lines()[0].text;
    }
  }
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // hex() turns the two bytes of the value into the text "0102", so it can be compared as a
  // string.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, hex(value) FROM settings_aside", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "counter");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "blob");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "0102");
  // No second row follows, so the later start kept nothing aside again, and the new value of 5 did
  // not replace the old one here.
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace
}  // namespace ss
