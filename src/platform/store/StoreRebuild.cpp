#include "platform/store/StoreRebuild.h"

#include <sqlite3.h>

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/store/PageTable.h"
#include "platform/store/StoreFiles.h"
#include "sqlite3recover.h"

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

struct Column {
  std::string name;
  bool rowidAlias = false;  // the INTEGER PRIMARY KEY, kept in a row's rowid
};

std::vector<Column> Columns(sqlite3* db, const std::string& schema, const std::string& table) {
  std::vector<Column> out;
  Stmt info;
  if (!info.Prepare(db, "PRAGMA " + schema + ".table_info(" + Quote(table) + ")")) return out;
  int keys = 0;
  while (sqlite3_step(info.s) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.s, 2));
    const bool key = sqlite3_column_int(info.s, 5) > 0;
    keys += key;
    out.push_back({name ? name : "", key && type && sqlite3_stricmp(type, "INTEGER") == 0});
  }
  if (keys != 1)
    for (Column& col : out) col.rowidAlias = false;
  return out;
}

long long Run(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  return sqlite3_changes64(db);
}

// SQLite's recovery extension reads every row it can find in `from` into the new file `to`:
// cells of a damaged page, rows of a table whose schema text no longer parses (into
// lost_and_found, by their root page), past a damaged header.
bool Recover(const std::string& from, const std::string& to) {
  Db in;
  if (!in.Open(from, SQLITE_OPEN_READONLY) || RegisterPageTable(in.db) != SQLITE_OK) return false;
  sqlite3_recover* recover = sqlite3_recover_init(in.db, "main", to.c_str());
  if (!recover) return false;
  char lostAndFound[] = "lost_and_found";
  sqlite3_recover_config(recover, SQLITE_RECOVER_LOST_AND_FOUND, lostAndFound);
  sqlite3_recover_run(recover);
  return sqlite3_recover_finish(recover) == SQLITE_OK;
}

// The name and root page of each table the damaged file's schema still names; read even where
// its text is damaged, as only these two columns are used.
std::vector<std::pair<std::string, long long>> Roots(sqlite3* damaged) {
  std::vector<std::pair<std::string, long long>> out;
  sqlite3_exec(damaged, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  Stmt schema;
  if (!schema.Prepare(damaged, "SELECT name, rootpage FROM sqlite_schema WHERE type = 'table'")) return out;
  while (sqlite3_step(schema.s) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.s, 0));
    if (name) out.emplace_back(name, sqlite3_column_int64(schema.s, 1));
  }
  return out;
}

// Into `to`, which holds the game's own tables: the rows of each table recovered into `rec`,
// column by column in their stored order (the names in a damaged schema text may be damaged
// too); a table the game does not know comes over with the schema it was recovered with; rows
// whose table could not be told go to the table whose root page they were found under.
long long Carry(sqlite3* to, const std::vector<std::pair<std::string, long long>>& roots) {
  long long rows = 0;
  std::vector<std::string> recovered;
  {
    Stmt tables;
    if (!tables.Prepare(to,
                        "SELECT name, sql FROM rec.sqlite_schema WHERE type = 'table' AND sql IS NOT NULL"
                        " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'lost_and_found'"))
      return 0;
    while (sqlite3_step(tables.s) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 0));
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 1));
      if (!name || !sql) continue;
      recovered.emplace_back(name);
      if (Columns(to, "main", name).empty()) sqlite3_exec(to, sql, nullptr, nullptr, nullptr);
    }
  }
  for (const std::string& table : recovered) {
    const std::vector<Column> mine = Columns(to, "main", table), theirs = Columns(to, "rec", table);
    std::string into, from;
    for (std::size_t k = 0; k < mine.size() && k < theirs.size(); ++k) {
      into += (k ? ", " : "") + Quote(mine[k].name);
      from += (k ? ", " : "") + Quote(theirs[k].name);
    }
    if (!into.empty())
      rows += Run(to, "INSERT OR IGNORE INTO main." + Quote(table) + " (" + into + ") SELECT " + from + " FROM rec." +
                          Quote(table));
  }
  if (Columns(to, "rec", "lost_and_found").empty()) return rows;
  for (const auto& [table, root] : roots) {
    const std::vector<Column> mine = Columns(to, "main", table);
    if (mine.empty()) continue;
    std::string into, from;
    for (std::size_t k = 0; k < mine.size(); ++k) {
      into += (k ? ", " : "") + Quote(mine[k].name);
      from += (k ? ", " : "") + (mine[k].rowidAlias ? "coalesce(c" + std::to_string(k) + ", id)" : "c" + std::to_string(k));
    }
    Stmt widest;
    int fields = 0;
    if (widest.Prepare(to, "SELECT max(nfield) FROM rec.lost_and_found") && sqlite3_step(widest.s) == SQLITE_ROW)
      fields = sqlite3_column_int(widest.s, 0);
    if (fields < static_cast<int>(mine.size())) continue;  // no row of that width was lost
    rows += Run(to, "INSERT OR IGNORE INTO main." + Quote(table) + " (" + into + ") SELECT " + from +
                        " FROM rec.lost_and_found WHERE rootpgno = " + std::to_string(root));
  }
  return rows;
}

// A fresh file at `fresh`, with the game's own tables (`tables`, run as given) and every row
// that can be recovered from `copy`.
long long Rebuild(const std::string& copy, const std::string& fresh, const std::string& tables, mode_t mode) {
  const std::string recovered = fresh + "-recovered";
  StoreFiles::Remove(recovered);
  std::string err;
  std::vector<std::pair<std::string, long long>> roots;
  {
    Db damaged;
    if (damaged.Open(copy, SQLITE_OPEN_READONLY)) roots = Roots(damaged.db);
  }
  const bool read = StoreFiles::CreatePrivate(recovered, 0600, err) && Recover(copy, recovered);
  long long rows = -1;
  {
    Db out;
    if (StoreFiles::CreatePrivate(fresh, mode, err) && out.Open(fresh, SQLITE_OPEN_READWRITE) &&
        out.Exec("PRAGMA synchronous=FULL") && out.Exec("BEGIN") && out.Exec(tables)) {
      rows = 0;
      if (read) {
        Stmt attach;
        if (attach.Prepare(out.db, "ATTACH DATABASE ?1 AS rec")) {
          sqlite3_bind_text(attach.s, 1, recovered.c_str(), -1, SQLITE_TRANSIENT);
          if (sqlite3_step(attach.s) == SQLITE_DONE) rows = Carry(out.db, roots);
        }
      }
      if (!out.Exec("COMMIT")) rows = -1;
      out.Exec("DETACH DATABASE rec");
    }
  }
  StoreFiles::Remove(recovered);
  return rows;
}

}  // namespace

StoreRebuild::Result StoreRebuild::Build(const std::string& damaged, const std::string& target,
                                         const std::string& tables) {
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
      // The journal's pages go into the copy first: the recovery reads the file alone.
      db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
      if (db.Exec("REINDEX") && IntegrityOk(db.db) && db.Exec("PRAGMA journal_mode=DELETE")) {
        sqlite3_close_v2(db.db);
        db.db = nullptr;
        if (finish(copy)) {
          result.built = result.repaired = true;
          return result;
        }
      }
      db.Exec("PRAGMA journal_mode=DELETE");
    }
  }
  result.rows = Rebuild(copy, fresh, tables, StoreFiles::Mode(damaged, 0600));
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
