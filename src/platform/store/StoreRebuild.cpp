#include "platform/store/StoreRebuild.h"

#include <sqlite3.h>

#include <vector>

#include "platform/store/StoreFiles.h"

// Both scratch files are of this code's own making and are deleted before use: a run cut short
// leaves only derived copies behind, while the damaged file stays where it was kept aside.

namespace ss {
namespace {

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close_v2(db); }
  bool Open(const std::string& path, int flags) {
    const std::string name = path[0] == '/' ? path : "./" + path;  // never a URI or ":memory:"
    return sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
  }
  bool Exec(const std::string& sql) const { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
};

struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
  bool Prepare(sqlite3* db, const std::string& sql) {
    return sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
  }
};

std::string Quote(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

bool IntegrityOk(sqlite3* db) {
  Stmt check;
  if (!check.Prepare(db, "PRAGMA integrity_check(1)") || sqlite3_step(check.s) != SQLITE_ROW) return false;
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
  return verdict && std::string(verdict) == "ok";
}

bool CopyWithJournal(const std::string& from, const std::string& to, std::string& err) {
  if (!StoreFiles::Copy(from, to, err)) return false;
  for (const char* suffix : {"-wal", "-journal"})
    if (StoreFiles::Exists(from + suffix) && !StoreFiles::Copy(from + suffix, to + suffix, err)) return false;
  return true;
}

// Inserts the rows `scan` gives (columns from `first` on) into `insert`; the rowid of the last
// row read goes to `lastRowid` when the scan has it in column 0. True when the scan reached its
// end, false when it stopped at damage.
bool Pump(sqlite3_stmt* scan, int first, sqlite3_stmt* insert, sqlite3_int64* lastRowid, long long& rows) {
  int rc;
  while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
    if (lastRowid) *lastRowid = sqlite3_column_int64(scan, 0);
    for (int c = first; c < sqlite3_column_count(scan); ++c)
      sqlite3_bind_value(insert, c - first + 1, sqlite3_column_value(scan, c));
    if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(sqlite3_db_handle(insert)) > 0) ++rows;
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  return rc == SQLITE_DONE;
}

long long CopyRows(sqlite3* from, sqlite3* to, const std::string& table) {
  const std::string q = Quote(table);
  Stmt probe;
  if (!probe.Prepare(from, "SELECT * FROM " + q + " LIMIT 0")) return 0;
  const int columns = sqlite3_column_count(probe.s);
  std::string values;
  for (int c = 1; c <= columns; ++c) values += (c > 1 ? ", ?" : "?") + std::to_string(c);
  Stmt insert;
  if (!insert.Prepare(to, "INSERT OR IGNORE INTO " + q + " VALUES (" + values + ")")) return 0;

  long long rows = 0;
  Stmt forward;
  if (!forward.Prepare(from, "SELECT rowid, * FROM " + q + " ORDER BY rowid")) {
    // No rowid (a WITHOUT ROWID table): one scan, as far as it goes.
    Stmt all;
    if (all.Prepare(from, "SELECT * FROM " + q)) Pump(all.s, 0, insert.s, nullptr, rows);
    return rows;
  }
  sqlite3_int64 last = INT64_MIN;
  if (Pump(forward.s, 1, insert.s, &last, rows)) return rows;
  Stmt backward;
  if (backward.Prepare(from, "SELECT rowid, * FROM " + q + " WHERE rowid > ?1 ORDER BY rowid DESC")) {
    sqlite3_bind_int64(backward.s, 1, last);
    Pump(backward.s, 1, insert.s, nullptr, rows);
  }
  return rows;
}

// The tables of `from`, with its indexes, views and triggers, into the empty database `to`.
// A schema that names pages the file no longer has is still read (writable_schema turns that
// check off; nothing is written through it). A scan that ends without an error may still have
// missed rows on a damaged page, so no count here claims to be every row.
long long Salvage(sqlite3* from, sqlite3* to) {
  sqlite3_exec(from, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  Stmt schema;
  std::vector<std::pair<std::string, std::string>> items;  // type, sql
  std::vector<std::string> tables;
  if (schema.Prepare(from,
                     "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL"
                     " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type <> 'table'")) {
    while (sqlite3_step(schema.s) == SQLITE_ROW) {
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.s, 0));
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.s, 1));
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.s, 2));
      if (!type || !name || !sql) continue;
      items.emplace_back(type, sql);
      if (std::string(type) == "table") tables.emplace_back(name);
    }
  }
  long long rows = 0;
  if (sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  for (const auto& [type, sql] : items)
    if (type == "table") sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr);
  for (const std::string& table : tables) rows += CopyRows(from, to, table);
  for (const auto& [type, sql] : items)
    if (type != "table") sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr);
  if (sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
  return rows;
}

}  // namespace

StoreRebuild::Result StoreRebuild::Build(const std::string& damaged, const std::string& target) {
  Result result;
  const std::string copy = target + ".rebuild", fresh = target + ".salvage";
  StoreFiles::Remove(copy);
  StoreFiles::Remove(fresh);
  auto finish = [&](const std::string& scratch) {
    if (!StoreFiles::Flush(scratch) || StoreFiles::RenameNoReplace(scratch, target) != 0) return false;
    StoreFiles::SyncFolder(target);
    return true;
  };
  if (!CopyWithJournal(damaged, copy, result.error)) {
    StoreFiles::Remove(copy);
    return result;
  }
  {
    Db db;
    if (db.Open(copy, SQLITE_OPEN_READWRITE)) {
      if (db.Exec("REINDEX") && IntegrityOk(db.db) && db.Exec("PRAGMA journal_mode=DELETE")) {
        sqlite3_close_v2(db.db);
        db.db = nullptr;
        if (finish(copy)) {
          result.built = result.repaired = true;
          return result;
        }
      }
    }
    if (db.db) {
      // Whatever else is wrong, the rows that can be read go into a fresh file.
      Db out;
      std::string err;
      if (StoreFiles::CreatePrivate(fresh, StoreFiles::Mode(damaged, 0600), err) &&
          out.Open(fresh, SQLITE_OPEN_READWRITE) && out.Exec("PRAGMA synchronous=FULL")) {
        result.rows = Salvage(db.db, out.db);
      } else {
        result.rows = -1;
      }
    } else {
      result.rows = -1;
    }
  }
  StoreFiles::Remove(copy);
  if (result.rows < 0 || !finish(fresh)) {
    result.error = "cannot write a fresh file beside it";
    result.rows = 0;
    StoreFiles::Remove(fresh);
    return result;
  }
  result.built = true;
  return result;
}

}  // namespace ss
