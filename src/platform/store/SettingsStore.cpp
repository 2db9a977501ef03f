#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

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
// SQLite's companion files. A stale journal left beside a fresh file would be replayed into it,
// so they move aside together with the damaged file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr const char* kMemoryOnly = "; settings will last only until the game closes";

const char* TypeName(SettingsStore::Type type) {
  switch (type) {
    case SettingsStore::Type::Int: return "int";
    case SettingsStore::Type::Float: return "float";
    case SettingsStore::Type::Text: return "text";
  }
  return "?";
}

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

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// rename() that fails with EEXIST instead of replacing an existing file.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // The file system cannot do it atomically; a check first is the best left.
  if (Exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

// Moves `file` and its companions to `file`.damaged-YYYYMMDD-HHMMSS[-N], a name none of them
// has yet. Returns false (with the reason in `err`) when nothing could be moved.
bool MoveAside(const std::string& file, std::string& aside, std::string& err) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file + ".damaged-" + stamp;

  for (int n = 1; n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
    if (taken) continue;

    // Companions first, so a stale journal never ends up beside the fresh file.
    std::vector<std::string> moved;
    auto undo = [&] {
      for (const auto& suffix : moved) RenameNoReplace(candidate + suffix, file + suffix);
    };
    bool clash = false;
    for (const char* suffix : kCompanions) {
      if (!Exists(file + suffix)) continue;
      if (RenameNoReplace(file + suffix, candidate + suffix) != 0) {
        const int e = errno;
        undo();
        if (e == EEXIST) {
          clash = true;
          break;
        }
        err = "cannot move '" + file + suffix + "': " + ErrnoText(e);
        return false;
      }
      moved.push_back(suffix);
    }
    if (clash) continue;
    if (RenameNoReplace(file, candidate) != 0) {
      const int e = errno;
      undo();
      if (e == EEXIST) continue;
      err = ErrnoText(e);
      return false;
    }
    aside = candidate;
    return true;
  }
  err = "no free name to move it to";
  return false;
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

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
  enum class Status { Ok, Damaged, Unusable };
  struct Outcome {
    Status status;
    std::string reason;  ///< completes "'<file>' ..."
  };

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    // close_v2 waits for the statement members, finalized right after this body.
    if (db) sqlite3_close_v2(db);
  }

  Outcome Connect(const std::string& file);
  Outcome Check();
  Outcome Damaged(const std::string& what) {
    Disconnect();
    return {Status::Damaged, what};
  }
  Outcome Unusable(const std::string& what) {
    Disconnect();
    return {Status::Unusable, what};
  }
  bool Setup(bool onDisk);
  void Disconnect() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Where() const { return path.empty() ? "the in-memory settings" : "'" + path + "'"; }
  std::string Error() const { return db ? sqlite3_errmsg(db) : "no database"; }

  std::optional<Stored> Fetch(const std::string& key);
  std::optional<Stored> Decode(const std::string& key, sqlite3_stmt* stmt, int col);
  bool Put(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bindValue);
  bool Step(sqlite3_stmt* stmt, const std::string& what);
  void Rollback();

  Log& log;
  std::string path;  // "" in memory
  sqlite3* db = nullptr;
  int depth = 0;        // Transaction() nesting
  bool doomed = false;  // the open transaction must roll back
  Statement get, put, del, all, begin, commit, rollback;
};

SettingsStore::Impl::Outcome SettingsStore::Impl::Connect(const std::string& file) {
  const bool onDisk = !file.empty();
  if (onDisk) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) return {Status::Damaged, "cannot be read (" + ErrnoText(errno) + ")"};
    } else {
      struct stat st {};
      const bool statted = ::fstat(fd, &st) == 0;
      ::close(fd);
      if (!statted || !S_ISREG(st.st_mode)) return {Status::Damaged, "is not a regular file"};
      if (st.st_size == 0) return {Status::Damaged, "is empty"};
    }
  }
  // A relative name must never be taken for a URI or for ":memory:".
  const std::string name = !onDisk ? ":memory:" : file[0] == '/' ? file : "./" + file;
  const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return IsDamage(rc) ? Damaged("is damaged (" + why + ")") : Unusable(why);
  }
  path = file;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);  // another copy of the game may hold the lock for a moment
  if (onDisk) {
    Outcome checked = Check();
    if (checked.status != Status::Ok) return checked;
  }
  if (!Setup(onDisk)) return Unusable(Error());
  return {Status::Ok, ""};
}

// Reads only: a file that fails here is moved aside exactly as it was found.
SettingsStore::Impl::Outcome SettingsStore::Impl::Check() {
  // Closing must not checkpoint a journal into a file that is about to be kept aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto failed = [&](int rc, const std::string& why) {
    if ((rc & 0xff) == SQLITE_NOTADB) return Damaged("is not a settings database (" + why + ")");
    return IsDamage(rc) ? Damaged("is damaged (" + why + ")") : Unusable(why);
  };

  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
  if (rc != SQLITE_OK) return failed(rc, Error());
  rc = sqlite3_step(raw);
  std::string verdict = rc == SQLITE_ROW ? "" : Error();
  if (rc == SQLITE_ROW && sqlite3_column_text(raw, 0))
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  sqlite3_finalize(raw);
  if (rc != SQLITE_ROW) return failed(rc, verdict);
  if (verdict != "ok") {
    for (char& c : verdict)
      if (c == '\n' || c == '\r') c = ' ';  // the report must stay one log line
    return Damaged("fails its integrity check (" + verdict + ")");
  }

  // The table, when present, must be exactly key (the primary key), type and value.
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &raw, nullptr);
  if (rc != SQLITE_OK) return failed(rc, Error());
  std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(raw, 1);
    columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int(raw, 5));
  }
  const std::string why = rc == SQLITE_DONE ? "" : Error();
  sqlite3_finalize(raw);
  if (rc != SQLITE_DONE) return failed(rc, why);
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
  if (!columns.empty() && columns != expected)
    return Damaged("holds a settings table of the wrong shape");

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Status::Ok, ""};
}

bool SettingsStore::Impl::Setup(bool onDisk) {
  if (onDisk) {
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
  // No declared type on value: each row keeps the storage class it was written with.
  if (Exec(db,
           "CREATE TABLE IF NOT EXISTS settings ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
           " value NOT NULL)") != SQLITE_OK)
    return false;
  return get.Prepare(db, "SELECT type, value FROM settings WHERE key = ?1") &&
         put.Prepare(db,
                     "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
         del.Prepare(db, "DELETE FROM settings WHERE key = ?1") &&
         all.Prepare(db, "SELECT key, type, value FROM settings ORDER BY key") &&
         begin.Prepare(db, "BEGIN IMMEDIATE") && commit.Prepare(db, "COMMIT") &&
         rollback.Prepare(db, "ROLLBACK");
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
  if (!type) {
    log.Error("settings: '" + key + "' in " + Where() + " has an unknown type; it is ignored");
    return std::nullopt;
  }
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
              TypeName(*type) + "; reading the default");
  return out;
}

bool SettingsStore::Impl::Step(sqlite3_stmt* stmt, const std::string& what) {
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  log.Error("settings: cannot " + what + " in " + Where() + ": " + Error());
  if (depth > 0) doomed = true;
  return false;
}

bool SettingsStore::Impl::Put(const std::string& key, Type type,
                              const std::function<void(sqlite3_stmt*)>& bindValue) {
  if (!db) {
    log.Error("settings: cannot write '" + key + "': no settings database");
    return false;
  }
  Use stmt(put.get());
  BindText(*stmt, 1, key);
  sqlite3_bind_text(*stmt, 2, TypeName(type), -1, SQLITE_STATIC);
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

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dir, Log& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (dir.empty() || ec || !fs::is_directory(dir)) {
    const std::string why = dir.empty() ? "no folder given" : ec ? ec.message() : "not a folder";
    log.Error("settings: cannot use folder '" + dir + "' (" + why + ")" + kMemoryOnly);
    return InMemory(log);
  }
  const std::string file = (fs::path(dir) / kFileName).string();

  auto impl = std::make_unique<Impl>(log);
  const Impl::Outcome first = impl->Connect(file);
  if (first.status == Impl::Status::Ok) return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
  if (first.status == Impl::Status::Unusable) {
    log.Error("settings: cannot use '" + file + "' (" + first.reason + ")" + kMemoryOnly);
    return InMemory(log);
  }

  std::string aside, err;
  if (!MoveAside(file, aside, err)) {
    log.Error("settings: '" + file + "' " + first.reason + " and cannot be moved aside (" + err + ")" +
              kMemoryOnly);
    return InMemory(log);
  }
  auto fresh = std::make_unique<Impl>(log);
  const Impl::Outcome second = fresh->Connect(file);
  if (second.status != Impl::Status::Ok) {
    log.Error("settings: '" + file + "' " + first.reason + "; moved it to '" + aside +
              "' but cannot start a fresh file (" + second.reason + ")" + kMemoryOnly);
    return InMemory(log);
  }
  log.Error("settings: '" + file + "' " + first.reason + "; moved it to '" + aside +
            "' and started a fresh file");
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(fresh)));
}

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

bool SettingsStore::SetInt(const std::string& key, std::int32_t value) {
  return impl_->Put(key, Type::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // SQLite would store NaN as NULL, and no setting needs an infinity.
    impl_->log.Error("settings: cannot write '" + key + "': " + FormatFloat(value) + " is not a finite number");
    if (impl_->depth > 0) impl_->doomed = true;
    return false;
  }
  return impl_->Put(key, Type::Float,
                    [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
  return impl_->Put(key, Type::Text, [&](sqlite3_stmt* s) { BindText(s, 3, value); });
}

bool SettingsStore::DeleteKey(const std::string& key) {
  Impl& m = *impl_;
  if (!m.db) {
    m.log.Error("settings: cannot delete '" + key + "': no settings database");
    return false;
  }
  Use stmt(m.del.get());
  BindText(*stmt, 1, key);
  return m.Step(*stmt, "delete '" + key + "'");
}

bool SettingsStore::Transaction(const std::function<bool()>& writes) {
  Impl& m = *impl_;
  if (!m.db) {
    m.log.Error("settings: cannot start a transaction: no settings database");
    return false;
  }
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
  return true;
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

const std::string& SettingsStore::Path() const { return impl_->path; }

}  // namespace ss
