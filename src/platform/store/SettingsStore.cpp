#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/store/FolderLock.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreRebuild.h"

// One connection, used from one thread. Every write outside Transaction() is a single autocommit
// statement, so with synchronous=FULL it is on disk when sqlite3_step() returns. Keys and texts
// come from outside and only ever reach SQLite as bound parameters of the cached statements.
//
// A nested Transaction() joins the outer one: its writes commit with the outer transaction, and
// if it fails (its function returns false, a write fails, or it throws) the outer one rolls back
// too. Its own return value only says that nothing has failed so far.

namespace ss {
namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kMemoryOnly = "; settings will last only until the game closes";
// A value whose type the game does not know is moved here once, so it is neither lost nor met
// again at every read.
constexpr const char* kSettingsTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL)";
constexpr const char* kAsideTable =
    "CREATE TABLE IF NOT EXISTS settings_aside (key TEXT NOT NULL, type, value, kept_at TEXT NOT NULL)";
// Set when CheckInFull() finds damage, so that the next start checks the whole file, and repairs.
constexpr const char* kFullCheckDue = "settings.fullCheckDue";
constexpr const char* kUnknownTypes = "type NOT IN ('int', 'float', 'text') OR type IS NULL";

std::optional<SettingsStore::Type> ParseType(const unsigned char* text) {
  if (!text) return std::nullopt;
  const char* t = reinterpret_cast<const char*>(text);
  if (std::strcmp(t, "int") == 0) return SettingsStore::Type::Int;
  if (std::strcmp(t, "float") == 0) return SettingsStore::Type::Float;
  if (std::strcmp(t, "text") == 0) return SettingsStore::Type::Text;
  return std::nullopt;
}

std::string FormatFloat(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));  // 9 digits read back exactly
  return buf;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// A path as an SQLite URI, for opening a file that must not be changed at all.
std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::strchr("/-._~", c)) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 15];
    }
  }
  return uri + "?immutable=1";
}

// A prepared statement kept for the life of the connection.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a cached statement when one use of it ends, so it holds no lock and no bound text.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // SQLITE_STATIC: every use ends (and clears its bindings) before the string goes away.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs one statement that returns no rows; for pragmas and schema set-up only.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// What an SQLite error says about the file: damaged, or only not open to this program now.
enum class Trouble { Damage, Access, Other };
Trouble Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: return Trouble::Damage;  // a schema text that reads wrong, a format it has not
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return Trouble::Access;
    default: return Trouble::Other;  // busy or locked: another copy of the game, for instance
  }
}

}  // namespace

struct SettingsStore::Impl {
  // What a look-up found. A value that does not fit its type keeps the defaults here.
  struct Stored {
    Type type = Type::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;
  };
  // Damaged: keep it aside and rebuild. Refused: the file may not be opened so; leave it alone.
  // Unusable: anything else, such as a lock held by another copy of the game.
  enum class Status { Ok, Damaged, WrongShape, Refused, Unusable };
  enum class Access { ReadWrite, ReadOnly, Immutable };
  struct Outcome {
    Status status;
    std::string reason;  ///< completes "'<file>' ..."
  };

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    // close_v2 waits for the statement members, finalized right after this body.
    if (db) sqlite3_close_v2(db);
  }

  Outcome Connect(const std::string& file, Access access = Access::ReadWrite);
  Outcome Check();
  Outcome Failed(int rc, const std::string& rawWhy) {
    Disconnect();
    // SQLite's message quotes the damaged file's own text: one line, nothing a terminal acts on.
    const std::string why = Printable(rawWhy, 200);
    switch (Classify(rc)) {
      case Trouble::Damage:
        return {Status::Damaged, (rc & 0xff) == SQLITE_NOTADB ? "is not a settings database (" + why + ")"
                                                              : "is damaged (" + why + ")"};
      case Trouble::Access:
        return {Status::Refused, ((rc & 0xff) == SQLITE_READONLY ? "cannot be written (" : "cannot be opened (") + why + ")"};
      case Trouble::Other: break;
    }
    return {Status::Unusable, why};
  }
  bool Setup(bool onDisk);
  std::string DamagedTable();
  void KeepUnknownTypesAside();
  void Disconnect() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Where() const { return path.empty() ? "the in-memory settings" : "'" + path + "'"; }
  std::string Error() const { return db ? Printable(sqlite3_errmsg(db), 200) : "no database"; }
  bool Refuse(const std::string& what) {
    if (!db) {
      log.Error("settings: cannot " + what + ": no settings database");
    } else if (!readOnly.empty()) {
      log.Error("settings: cannot " + what + ": " + Where() + " is open read-only, as it " + readOnly);
    } else {
      return false;
    }
    if (depth > 0) doomed = true;
    return true;
  }

  std::optional<Stored> Fetch(const std::string& key);
  std::optional<Stored> Decode(const std::string& key, sqlite3_stmt* stmt, int col);
  bool Put(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bindValue);
  bool Step(sqlite3_stmt* stmt, const std::string& what);
  void Rollback();

  Log& log;
  std::string path;      // "" in memory
  std::string readOnly;  // why the file is open read-only; "" when it can be written
  std::string tables;    // the CREATE TABLE statements of the tables kept beside the settings
  bool checkLater = false;    // Open checks the settings table alone; CheckInFull() the rest
  bool fullCheckDue = false;  // an earlier full check found damage
  sqlite3* db = nullptr;
  FolderLock lock;        // held while the file is open
  bool fellBack = false;  // in memory, as the file could not be used
  int depth = 0;        // Transaction() nesting
  bool doomed = false;  // the open transaction must roll back
  Statement get, put, del, all, begin, commit, rollback;
};

SettingsStore::Impl::Outcome SettingsStore::Impl::Connect(const std::string& file, Access access) {
  const bool onDisk = !file.empty();
  if (onDisk) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      if (errno != ENOENT) return {Status::Refused, "cannot be read (" + ErrnoText(errno) + ")"};
      // What the game keeps about a child is for that user alone, whatever the umask; SQLite
      // gives its journals the file's own mode.
      std::string ignored;
      if (access == Access::ReadWrite) StoreFiles::CreatePrivate(file, 0600, ignored);
    } else {
      struct stat st {};
      const bool statted = ::fstat(fd, &st) == 0;
      // Fields SQLite reads past without an error (a version it may not write opens read-only
      // without a word, and every write then fails "not an error"), which a file of the game's
      // always holds the same.
      unsigned char h[100] = {};
      const bool headed = statted && S_ISREG(st.st_mode) && ::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
      ::close(fd);
      if (!statted || !S_ISREG(st.st_mode)) return {Status::Damaged, "is not a regular file"};
      if (headed && std::memcmp(h, "SQLite format 3", 16) == 0 &&
          (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2 || h[20] != 0 || h[21] != 64 || h[22] != 32 ||
           h[23] != 32 || h[44] || h[45] || h[46] || h[47] > 4 || h[56] || h[57] || h[58] || h[59] > 3))
        return {Status::Damaged, "has a damaged header"};
    }
  }
  // A relative name must never be taken for a URI or for ":memory:".
  std::string name = !onDisk ? ":memory:" : file[0] == '/' ? file : "./" + file;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access != Access::ReadWrite) flags = SQLITE_OPEN_READONLY;
  if (access == Access::Immutable) {
    name = ImmutableUri(file);  // a relative path stays relative in a URI
    flags |= SQLITE_OPEN_URI;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return Failed(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  path = file;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);  // another copy of the game may hold the lock for a moment
  if (onDisk) {
    // SQLite opens a file it may not write read-only without a word; the caller decides.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
      Disconnect();
      const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
      const int why = fd < 0 ? errno : EACCES;
      if (fd >= 0) ::close(fd);
      return {Status::Refused, "cannot be written (" + ErrnoText(why) + ")"};
    }
    Outcome checked = Check();
    if (checked.status != Status::Ok) return checked;
  }
  if (!Setup(onDisk)) return Failed(sqlite3_errcode(db), Error());
  return {Status::Ok, ""};
}

// Reads only: a file that fails here is moved aside exactly as it was found.
SettingsStore::Impl::Outcome SettingsStore::Impl::Check() {
  // Closing must not checkpoint a journal into a file that is about to be kept aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The full check: the quick one does not compare an index with its table, and a look-up
  // through a damaged index misses keys that are there.
  sqlite3_stmt* raw = nullptr;
  // Left for later: the settings table alone, unless an earlier check found the file damaged.
  int rc = SQLITE_OK;
  if (checkLater) {
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM settings WHERE key = ?1", -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(raw, 1, kFullCheckDue, -1, SQLITE_STATIC);
      fullCheckDue = sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_int(raw, 0) > 0;
    }
    sqlite3_finalize(raw);
    raw = nullptr;
  }
  const bool partial = checkLater && rc == SQLITE_OK && !fullCheckDue;
  rc = sqlite3_prepare_v2(db, partial ? "PRAGMA integrity_check(settings)" : "PRAGMA integrity_check(1)", -1, &raw,
                          nullptr);
  if (rc != SQLITE_OK) return Failed(rc, Error());
  rc = sqlite3_step(raw);
  std::string verdict = rc == SQLITE_ROW ? "" : Error();
  if (rc == SQLITE_ROW && sqlite3_column_text(raw, 0))
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  sqlite3_finalize(raw);
  if (rc != SQLITE_ROW) return Failed(rc, verdict);
  if (verdict != "ok") {
    Disconnect();
    return {Status::Damaged, "fails its integrity check (" + Printable(verdict, 200) + ")"};
  }

  // The table, when present, must be exactly key (the primary key), type and value.
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &raw, nullptr);
  if (rc != SQLITE_OK) return Failed(rc, Error());
  std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(raw, 1);
    columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int(raw, 5));
  }
  const std::string why = rc == SQLITE_DONE ? "" : Error();
  sqlite3_finalize(raw);
  if (rc != SQLITE_DONE) return Failed(rc, why);
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
  if (!columns.empty() && columns != expected) {
    Disconnect();
    return {Status::WrongShape, "holds a settings table of the wrong shape"};
  }

  if (const std::string table = DamagedTable(); !table.empty()) {
    Disconnect();
    return {Status::Damaged, "holds the table '" + table + "' with damaged column names or types"};
  }

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Status::Ok, ""};
}

std::string SettingsStore::Impl::DamagedTable() { return StoreRebuild::DamagedTable(db, tables); }

bool SettingsStore::Impl::Setup(bool onDisk) {
  const bool writable = sqlite3_db_readonly(db, "main") != 1;
  if (onDisk && writable) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(raw);
    std::string mode;
    if (rc == SQLITE_ROW && sqlite3_column_text(raw, 0))
      mode = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    sqlite3_finalize(raw);
    if (rc != SQLITE_ROW) return false;
    // Still durable with a rollback journal and synchronous FULL, only slower.
    if (mode != "wal") log.Info("settings: " + Where() + " cannot use a WAL journal; using '" + mode + "'");
    if (Exec(db, "PRAGMA synchronous=FULL") != SQLITE_OK) return false;
  }
  // No declared type on value: each row keeps the storage class it was written with. A file
  // that cannot be written and has no table yet reads as empty through a table in memory.
  const std::string table = writable ? kSettingsTable : std::string("CREATE TEMP ") + (kSettingsTable + 7);
  if (writable || sqlite3_table_column_metadata(db, "main", "settings", nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr) != SQLITE_OK)
    if (Exec(db, table.c_str()) != SQLITE_OK) return false;
  KeepUnknownTypesAside();
  return get.Prepare(db, "SELECT type, value FROM settings WHERE key = ?1") &&
         put.Prepare(db,
                     "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
         del.Prepare(db, "DELETE FROM settings WHERE key = ?1") &&
         all.Prepare(db, "SELECT key, type, value FROM settings ORDER BY key") &&
         begin.Prepare(db, "BEGIN IMMEDIATE") && commit.Prepare(db, "COMMIT") &&
         rollback.Prepare(db, "ROLLBACK");
}

// A row of a type the game does not know (written by hand, or by another program) moves to
// the table settings_aside with the time it was moved, in one transaction, with one line; in a
// file that cannot be written it stays, ignored, with one line.
void SettingsStore::Impl::KeepUnknownTypesAside() {
  std::vector<std::string> keys;
  sqlite3_stmt* raw = nullptr;
  const std::string where = std::string(" FROM settings WHERE ") + kUnknownTypes;
  if (sqlite3_prepare_v2(db, ("SELECT key" + where + " ORDER BY key").c_str(), -1, &raw, nullptr) == SQLITE_OK)
    while (sqlite3_step(raw) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      keys.emplace_back(k ? k : "");
    }
  sqlite3_finalize(raw);
  if (keys.empty()) return;
  std::string named;
  for (std::size_t i = 0; i < keys.size() && i < 3; ++i) {
    std::string key = keys[i].substr(0, 40);
    for (char& c : key)
      if (static_cast<unsigned char>(c) < 0x20) c = '?';  // the line stays one line
    named += (i ? ", '" : "'") + key + "'";
  }
  if (keys.size() > 3) named += " and " + std::to_string(keys.size() - 3) + " more";
  const bool moved =
      Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK &&
      Exec(db, kAsideTable) == SQLITE_OK &&
      Exec(db, ("INSERT INTO settings_aside (key, type, value, kept_at) SELECT key, type, value,"
                " datetime('now')" + where).c_str()) == SQLITE_OK &&
      Exec(db, ("DELETE" + where).c_str()) == SQLITE_OK && Exec(db, "COMMIT") == SQLITE_OK;
  if (!moved) {
    const std::string why = Error();
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    log.Error("settings: " + named + " in " + Where() + " have a type the game does not know; they are ignored (" +
              why + ")");
    return;
  }
  log.Error("settings: " + named + " in " + Where() +
            " have a type the game does not know; moved to the table settings_aside, where they are kept");
}

std::optional<SettingsStore::Impl::Stored> SettingsStore::Impl::Fetch(const std::string& key) {
  if (!db) return std::nullopt;
  Use stmt(get.get());
  BindText(*stmt, 1, key);
  const int rc = sqlite3_step(*stmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log.Error("settings: cannot read '" + key + "' from " + Where() + ": " + Error());
    return std::nullopt;
  }
  return Decode(key, *stmt, 0);
}

// Column `col` holds the type, `col + 1` the value. The file may have been edited or damaged
// by hand, so the value's storage class is checked against its type.
std::optional<SettingsStore::Impl::Stored> SettingsStore::Impl::Decode(const std::string& key,
                                                                      sqlite3_stmt* stmt, int col) {
  const std::optional<Type> type = ParseType(sqlite3_column_text(stmt, col));
  if (!type) return std::nullopt;  // reported once, when the file was opened
  Stored out;
  out.type = *type;
  const int storage = sqlite3_column_type(stmt, col + 1);
  bool valid = false;
  switch (*type) {
    case Type::Int:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(stmt, col + 1);
        valid = n >= INT32_MIN && n <= INT32_MAX;
        if (valid) out.i = static_cast<std::int32_t>(n);
      }
      break;
    case Type::Float:
      if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
        const double d = sqlite3_column_double(stmt, col + 1);
        valid = std::isfinite(d) && std::fabs(d) <= FLT_MAX;
        if (valid) out.f = static_cast<float>(d);
      }
      break;
    case Type::Text:
      if (storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col + 1));
        out.s.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col + 1)));
        valid = true;
      }
      break;
  }
  if (!valid)
    log.Error("settings: the stored value of '" + key + "' in " + Where() + " is not a valid " +
              SettingsStore::TypeName(*type) + "; reading the default");
  return out;
}

bool SettingsStore::Impl::Step(sqlite3_stmt* stmt, const std::string& what) {
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  const int code = sqlite3_errcode(db) & 0xff;
  const bool busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  log.Error("settings: cannot " + what + " in " + Where() + ": " + Error() +
            (busy ? " (another copy of the game held it for longer than a write waits); it is not kept" : ""));
  if (depth > 0) doomed = true;
  return false;
}

bool SettingsStore::Impl::Put(const std::string& key, Type type,
                              const std::function<void(sqlite3_stmt*)>& bindValue) {
  if (Refuse("write '" + key + "'")) return false;
  Use stmt(put.get());
  BindText(*stmt, 1, key);
  sqlite3_bind_text(*stmt, 2, SettingsStore::TypeName(type), -1, SQLITE_STATIC);
  bindValue(*stmt);
  return Step(*stmt, "write '" + key + "'");
}

void SettingsStore::Impl::Rollback() {
  if (sqlite3_get_autocommit(db)) return;  // SQLite already rolled back after a hard error
  Use stmt(rollback.get());
  Step(*stmt, "roll back a transaction");
}

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory(Log& log) {
  auto impl = std::make_unique<Impl>(log);
  const Impl::Outcome outcome = impl->Connect("");
  if (outcome.status != Impl::Status::Ok)
    log.Error("settings: cannot start in-memory settings (" + outcome.reason + "); nothing will be kept");
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dir, Log& log) { return Open(dir, log, {}); }

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dir, Log& log, const OpenOptions& options) {
  const std::function<void(const char*)>& repairStep = options.repairStep;
  const std::string tables = std::string(kSettingsTable) + ";" + options.tables;
  namespace fs = std::filesystem;
  std::string folderError = "no folder given";
  const bool folder = !dir.empty() && StoreFiles::MakePrivateFolders(dir, folderError);
  auto memory = [&](const std::string& line) {
    log.Error(line + kMemoryOnly);
    auto store = InMemory(log);
    store->impl_->fellBack = true;
    return store;
  };
  if (!folder) return memory("settings: cannot use folder '" + dir + "' (" + folderError + ")");
  const std::string file = (fs::path(dir) / kFileName).string();
  const std::string finished = file + ".fresh";  // a rebuilt file, complete, waiting to replace it
  auto step = [&](const char* what) {
    if (repairStep) repairStep(what);
  };

  // Nothing at the store's names is opened before its type is known: a FIFO would block for
  // ever, and a device or a folder is no file of the game's.
  for (const std::string& name : {file, file + "-wal", file + "-shm", file + "-journal", finished})
    if (const std::string kind = StoreFiles::NotRegular(name); !kind.empty())
      return memory("settings: '" + name + "' is " + kind + ", not a file the game can keep its settings in; it is left alone");

  FolderLock lock(dir);
  auto wrap = [&](std::unique_ptr<Impl> impl) {
    lock.Share();
    impl->lock = std::move(lock);
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
  };

  // A repair cut short is finished before anything else: a rebuilt file at `finished` is complete
  // (it only ever appears there whole), and the damaged file it replaces is kept aside already.
  // A store missing beside a kept-aside damaged file (a repair of an older version cut short)
  // is rebuilt from that file.
  if (lock.alone) {
    std::string err;
    if (StoreFiles::Exists(finished)) {
      if (!StoreFiles::Replace(finished, file, err))
        return memory("settings: cannot finish the repair of '" + file + "' that was cut short (" + err + ")");
      log.Error("settings: the repair of '" + file + "' was cut short; finished it with the rebuilt file");
    } else if (!StoreFiles::Exists(file) && !StoreFiles::HasJournal(file)) {
      if (const std::string kept = StoreFiles::NewestAside(file, "damaged"); !kept.empty()) {
        const StoreRebuild::Result rebuilt = StoreRebuild::Build(kept, finished, tables);
        step("rebuilt");
        if (rebuilt.built && StoreFiles::Replace(finished, file, err))
          log.Error("settings: '" + file + "' is missing beside '" + kept + "', kept aside by a repair cut short; rebuilt it from that file");
      }
    }
  }

  // A journal beside a missing or empty file holds the last writes, and SQLite would delete it
  // unseen on opening; so does a kill during the very first start, which leaves an empty file
  // and nothing else to lose. A journal that another copy of the game is writing is no orphan.
  const long long size = StoreFiles::Size(file);
  if (size <= 0 && StoreFiles::HasJournal(file) && lock.alone) {
    std::string aside, err;
    if (!StoreFiles::MoveAside(file, "orphaned", false, aside, err))
      return memory("settings: '" + file + "' is missing or empty beside its journal, which cannot be moved aside (" +
                    err + ")");
    log.Error("settings: '" + file + "' is missing or empty beside its journal; kept the journal as '" + aside +
              "-wal' (or -journal) and started afresh");
  } else if (size == 0 && lock.alone) {
    log.Info("settings: '" + file + "' is empty (a first start was cut short); starting it afresh");
  }

  auto impl = std::make_unique<Impl>(log);
  impl->tables = options.tables;
  impl->checkLater = options.checkLater;
  const Impl::Outcome first = impl->Connect(file);
  if (first.status == Impl::Status::Ok) {
    auto store = wrap(std::move(impl));
    if (store->impl_->fullCheckDue) store->DeleteKey(kFullCheckDue);  // checked in full, and whole
    return store;
  }
  if (first.status == Impl::Status::Unusable) {
    const std::string busy = lock.alone ? "" : "; another copy of the game is using it";
    return memory("settings: cannot use '" + file + "' (" + first.reason + ")" + busy);
  }
  if (first.status == Impl::Status::Refused) {
    // Not damage: the file stays exactly where and as it is, and is read when it can be.
    for (const Impl::Access access : {Impl::Access::ReadOnly, Impl::Access::Immutable}) {
      auto reader = std::make_unique<Impl>(log);
      if (reader->Connect(file, access).status != Impl::Status::Ok) continue;
      reader->readOnly = first.reason;
      log.Error("settings: '" + file + "' " + first.reason +
                "; it is left as it is and read only: what it holds is shown, nothing new is kept");
      return wrap(std::move(reader));
    }
    return memory("settings: '" + file + "' " + first.reason + "; it is left as it is");
  }
  if (!lock.alone)
    return memory("settings: '" + file + "' " + first.reason +
                  "; another copy of the game is using it, so it is left as it is");

  // The damaged file stays at its name until a finished file replaces it in one rename: a kill
  // at any step leaves a store there, and a start after it finishes the job.
  std::string aside, err;
  if (!StoreFiles::KeepAside(file, "damaged", aside, err))
    return memory("settings: '" + file + "' " + first.reason + " and cannot be kept aside (" + err + ")");
  step("kept aside");
  // A file of the wrong shape is foreign: it is kept aside, and nothing of it is carried over.
  std::string what = "started a fresh file";
  bool built = false;
  if (first.status == Impl::Status::Damaged) {
    const StoreRebuild::Result rebuilt = StoreRebuild::Build(aside, finished, tables);
    const std::string rows = std::to_string(rebuilt.rows);
    built = rebuilt.built;
    if (rebuilt.repaired) what = "rebuilt its indexes in a copy, which is now in use with every row";
    else if (rebuilt.built && rebuilt.rows == 0)
      what = "started a fresh file, as no row of it could be read" +
             (rebuilt.unread.empty() ? std::string() : " (" + Printable(rebuilt.unread, 200) + ")");
    else if (rebuilt.built) what = "started a fresh file with the " + rows + " rows that could still be read";
    else what = "started a fresh file (" + rebuilt.error + ")";
  }
  if (!built) built = StoreFiles::CreatePrivate(finished, StoreFiles::Mode(aside, 0600), err);
  step("built");
  if (built && !StoreFiles::Replace(finished, file, err)) {
    StoreFiles::Remove(finished);
    return memory("settings: '" + file + "' " + first.reason + "; kept it as '" + aside +
                  "' but cannot put a fresh file in its place (" + err + ")");
  }
  if (!built) StoreFiles::Remove(file);  // nothing could be written beside it; it is kept aside
  step("replaced");
  auto fresh = std::make_unique<Impl>(log);
  Impl::Outcome second = fresh->Connect(file);
  if (second.status != Impl::Status::Ok && StoreFiles::Size(file) > 0) {
    // What was rebuilt does not open: it is only a copy, so it goes, and the start is empty.
    StoreFiles::Remove(file);
    what = "started a fresh file";
    fresh = std::make_unique<Impl>(log);
    second = fresh->Connect(file);
  }
  if (second.status != Impl::Status::Ok)
    return memory("settings: '" + file + "' " + first.reason + "; kept it as '" + aside +
                  "' but cannot start a fresh file (" + second.reason + ")");
  log.Error("settings: '" + file + "' " + first.reason + "; kept it as '" + aside + "' and " + what);
  auto store = wrap(std::move(fresh));
  if (store->HasKey(kFullCheckDue)) store->DeleteKey(kFullCheckDue);  // carried over from the damaged file
  return store;
}

const char* SettingsStore::TypeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::Text: return "text";
  }
  return "?";
}

bool SettingsStore::FellBack() const { return impl_->fellBack; }

bool SettingsStore::CheckInFull() {
  Impl& m = *impl_;
  if (!m.db || m.path.empty() || !m.checkLater) return true;
  m.checkLater = false;  // once
  sqlite3_stmt* raw = nullptr;
  std::string verdict;
  if (sqlite3_prepare_v2(m.db, "PRAGMA integrity_check(1)", -1, &raw, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(raw);
    verdict = rc == SQLITE_ROW && sqlite3_column_text(raw, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))
                                                              : m.Error();
  } else {
    verdict = m.Error();
  }
  sqlite3_finalize(raw);
  if (verdict == "ok") return true;
  const bool marked = m.readOnly.empty() && SetInt(kFullCheckDue, 1);
  m.log.Error("settings: " + m.Where() + " fails its integrity check (" + Printable(verdict, 200) + "); " +
              (marked ? "it is repaired at the next start" : "it cannot be marked for a repair at the next start"));
  return false;
}

bool SettingsStore::ReadOnly() const { return !impl_->readOnly.empty(); }

bool SettingsStore::HasKey(const std::string& key) const { return impl_->Fetch(key).has_value(); }

std::int32_t SettingsStore::GetInt(const std::string& key) const {
  const auto v = impl_->Fetch(key);
  return v && v->type == Type::Int ? v->i : 0;
}

float SettingsStore::GetFloat(const std::string& key) const {
  const auto v = impl_->Fetch(key);
  return v && v->type == Type::Float ? v->f : 0.0f;
}

std::string SettingsStore::GetString(const std::string& key) const {
  auto v = impl_->Fetch(key);
  return v && v->type == Type::Text ? std::move(v->s) : std::string();
}

std::optional<SettingsStore::Type> SettingsStore::TypeOf(const std::string& key) const {
  const auto v = impl_->Fetch(key);
  if (!v) return std::nullopt;
  return v->type;
}

bool SettingsStore::Committed(bool ok) {
  if (ok && impl_->depth == 0 && !impl_->path.empty() && afterCommit) afterCommit();
  return ok;
}

bool SettingsStore::SetInt(const std::string& key, std::int32_t value) {
  return Committed(impl_->Put(key, Type::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); }));
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // SQLite would store NaN as NULL, and no setting needs an infinity.
    impl_->log.Error("settings: cannot write '" + key + "': " + FormatFloat(value) + " is not a finite number");
    if (impl_->depth > 0) impl_->doomed = true;
    return false;
  }
  return Committed(impl_->Put(key, Type::Float,
                              [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); }));
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
  return Committed(impl_->Put(key, Type::Text, [&](sqlite3_stmt* s) { BindText(s, 3, value); }));
}

bool SettingsStore::DeleteKey(const std::string& key) {
  Impl& m = *impl_;
  if (m.Refuse("delete '" + key + "'")) return false;
  Use stmt(m.del.get());
  BindText(*stmt, 1, key);
  return Committed(m.Step(*stmt, "delete '" + key + "'"));
}

bool SettingsStore::Transaction(const std::function<bool()>& writes) {
  Impl& m = *impl_;
  if (m.depth == 0 && m.Refuse("start a transaction")) return false;
  if (m.depth > 0) {  // joins the outer transaction (see the top of this file)
    ++m.depth;
    bool ok = false;
    try {
      ok = writes();
    } catch (...) {
      --m.depth;
      m.doomed = true;
      throw;
    }
    --m.depth;
    if (!ok) m.doomed = true;
    return !m.doomed;
  }

  {
    Use stmt(m.begin.get());
    if (!m.Step(*stmt, "start a transaction")) return false;
  }
  m.depth = 1;
  m.doomed = false;
  bool ok = false;
  try {
    ok = writes();
  } catch (...) {
    m.depth = 0;
    m.Rollback();
    throw;
  }
  m.depth = 0;
  if (!ok || m.doomed) {
    m.Rollback();
    return false;
  }
  Use stmt(m.commit.get());
  if (!m.Step(*stmt, "commit a transaction")) {
    m.Rollback();
    return false;
  }
  return Committed(true);
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
  Impl& m = *impl_;
  std::vector<Entry> out;
  if (!m.db) return out;
  Use stmt(m.all.get());
  int rc;
  while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(*stmt, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(*stmt, 0)));
    auto v = m.Decode(key, *stmt, 1);
    if (!v) continue;
    std::string text = v->type == Type::Int     ? std::to_string(v->i)
                       : v->type == Type::Float ? FormatFloat(v->f)
                                                : std::move(v->s);
    out.push_back({std::move(key), v->type, std::move(text)});
  }
  if (rc != SQLITE_DONE) m.log.Error("settings: cannot list " + m.Where() + ": " + m.Error());
  return out;
}

sqlite3* SettingsStore::Database() const { return impl_->db; }

const std::string& SettingsStore::Path() const { return impl_->path; }

}  // namespace ss
