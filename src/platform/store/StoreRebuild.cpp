#include "platform/store/StoreRebuild.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/store/PageTable.h"
#include "platform/store/StoreFiles.h"
#include "sqlite3recover.h"

// The scratch files (.rebuild, .salvage, .salvage-recovered) are of this code's own making and are
// deleted before use: a run cut short leaves only derived copies behind, while the damaged file
// stays where it was kept aside.

namespace ss {
namespace {

struct Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close_v2(db); }
  bool Open(const std::string& path, int flags) {
    const std::string name = path[0] == '/' ? path : "./" + path;  // never a URI or ":memory:"
    return sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
  }
  bool OpenInMemory() { return sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK; }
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

// The header fields every file of the game's holds the same (it never reserves bytes at a page's
// end, and its pages are 4096 bytes unless SQLite was told otherwise), put back in the copy where
// they are damaged: SQLite, and its recovery, read every page through them. The page count is
// set from the file's size (the journal is folded in by then).
void MendHeader(const std::string& copy) {
  const int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  unsigned char h[100];
  struct stat st {};
  if (::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h) && ::fstat(fd, &st) == 0) {
    unsigned char fixed[100];
    std::memcpy(fixed, h, sizeof h);
    std::memcpy(fixed, "SQLite format 3", 16);
    int size = fixed[16] << 8 | fixed[17];
    if (size != 1 && (size < 512 || size > 32768 || (size & (size - 1)) != 0)) {
      size = 4096;
      fixed[16] = 0x10;
      fixed[17] = 0;
    }
    const long long pageSize = size == 1 ? 65536 : size;
    for (int at : {18, 19})
      if (fixed[at] != 1 && fixed[at] != 2) fixed[at] = 1;
    fixed[20] = 0;
    fixed[21] = 64;
    fixed[22] = 32;
    fixed[23] = 32;
    const auto pages = static_cast<std::uint32_t>((st.st_size + pageSize - 1) / pageSize);
    for (int k = 0; k < 4; ++k) fixed[28 + k] = static_cast<unsigned char>(pages >> (24 - 8 * k));
    // Two 32-bit fields: the schema format (1 to 4) and the text encoding (1 to 3, UTF-8 here).
    const auto word = [&](int at) {
      return static_cast<std::uint32_t>(fixed[at] << 24 | fixed[at + 1] << 16 | fixed[at + 2] << 8 | fixed[at + 3]);
    };
    if (word(44) < 1 || word(44) > 4) std::memcpy(fixed + 44, "\0\0\0\4", 4);
    if (word(56) < 1 || word(56) > 3) std::memcpy(fixed + 56, "\0\0\0\1", 4);
    if (std::memcmp(fixed, h, sizeof h) != 0) (void)!::pwrite(fd, fixed, sizeof fixed, 0);
  }
  ::fsync(fd);
  ::close(fd);
}

// The schema text of each of the game's tables put back in the copy where it no longer parses
// (writable_schema, as SQLite's own documentation mends a schema): the recovery reads a table
// only through a text it can run. A row whose name was damaged too takes the name of the one
// game table the schema no longer names.
void MendSchema(const std::string& copy, const std::string& tables) {
  Db own;
  if (tables.empty() || !own.OpenInMemory() || !own.Exec(tables)) return;
  std::vector<std::pair<std::string, std::string>> game;  // name, text as SQLite keeps it
  {
    Stmt names;
    if (names.Prepare(own.db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'"))
      while (sqlite3_step(names.s) == SQLITE_ROW)
        game.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names.s, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(names.s, 1)));
  }
  Db db;
  if (!db.Open(copy, SQLITE_OPEN_READWRITE) || !db.Exec("PRAGMA writable_schema=ON")) return;
  std::vector<std::pair<sqlite3_int64, std::string>> broken;  // rowid, name
  std::vector<std::string> named;
  {
    Stmt rows;
    if (!rows.Prepare(db.db, "SELECT rowid, name, sql FROM sqlite_schema WHERE type = 'table'")) return;
    while (sqlite3_step(rows.s) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 1));
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 2));
      named.emplace_back(name ? name : "");
      Db probe;  // does the text still make a table, and the game's own one where it names one?
      const bool parses = sql && probe.OpenInMemory() && probe.Exec(sql);
      bool mine = parses;
      for (const auto& [gameName, gameText] : game)
        if (parses && name && gameName == name && gameText != sql) {
          sqlite3_stmt* width = nullptr;
          int theirs = 0, ours = 0;
          if (sqlite3_prepare_v2(probe.db, "SELECT count(*) FROM pragma_table_info(?1)", -1, &width, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(width, 1, name, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(width) == SQLITE_ROW) theirs = sqlite3_column_int(width, 0);
          }
          sqlite3_finalize(width);
          if (sqlite3_prepare_v2(own.db, "SELECT count(*) FROM pragma_table_info(?1)", -1, &width, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(width, 1, name, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(width) == SQLITE_ROW) ours = sqlite3_column_int(width, 0);
          }
          sqlite3_finalize(width);
          mine = theirs != ours;  // as wide, yet another text: a damaged one (another width: a version)
        }
      if (!parses || !mine) broken.emplace_back(sqlite3_column_int64(rows.s, 0), name ? name : "");
    }
  }
  for (const auto& [rowid, name] : broken) {
    std::string as, text;
    for (const auto& [gameName, gameText] : game)
      if (gameName == name) as = gameName, text = gameText;
    if (as.empty()) {
      int missing = 0;
      for (const auto& [gameName, gameText] : game)
        if (std::find(named.begin(), named.end(), gameName) == named.end()) ++missing, as = gameName, text = gameText;
      if (missing != 1) continue;
    }
    Stmt fix;
    if (fix.Prepare(db.db, "UPDATE sqlite_schema SET name = ?1, tbl_name = ?1, sql = ?2 WHERE rowid = ?3")) {
      sqlite3_bind_text(fix.s, 1, as.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(fix.s, 2, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(fix.s, 3, rowid);
      sqlite3_step(fix.s);
      named.push_back(as);
    }
  }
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
bool Recover(const std::string& from, const std::string& to, std::string& err) {
  Db in;
  if (!in.Open(from, SQLITE_OPEN_READONLY) || RegisterPageTable(in.db) != SQLITE_OK) {
    err = in.db ? sqlite3_errmsg(in.db) : "cannot open the copy";
    return false;
  }
  sqlite3_recover* recover = sqlite3_recover_init(in.db, "main", to.c_str());
  if (!recover) return false;
  char lostAndFound[] = "lost_and_found";
  sqlite3_recover_config(recover, SQLITE_RECOVER_LOST_AND_FOUND, lostAndFound);
  sqlite3_recover_run(recover);
  if (sqlite3_recover_errcode(recover) != SQLITE_OK) {
    const char* why = sqlite3_recover_errmsg(recover);  // null for some errors
    err = why ? why : sqlite3_errstr(sqlite3_recover_errcode(recover));
  }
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
  std::vector<std::pair<std::string, std::string>> found;  // name, schema text
  {
    Stmt tables;
    if (!tables.Prepare(to,
                        "SELECT name, sql FROM rec.sqlite_schema WHERE type = 'table' AND sql IS NOT NULL"
                        " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'lost_and_found'"))
      return 0;
    while (sqlite3_step(tables.s) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 0));
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 1));
      if (name && sql) found.emplace_back(name, sql);
    }
  }
  std::vector<std::string> own, recovered, empty;  // the game's tables; those that got rows; none
  {
    Stmt names;
    if (names.Prepare(to, "SELECT name FROM main.sqlite_schema WHERE type = 'table'"))
      while (sqlite3_step(names.s) == SQLITE_ROW) own.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names.s, 0)));
  }
  auto has = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  auto copy = [&](const std::string& into, const std::string& from) {
    const std::vector<Column> mine = Columns(to, "main", into), theirs = Columns(to, "rec", from);
    std::string a, b;
    for (std::size_t k = 0; k < mine.size() && k < theirs.size(); ++k) {
      // Appended piece by piece: a literal put in front of a string trips GCC 12's false -Wrestrict.
      if (k) {
        a += ", ";
        b += ", ";
      }
      a += Quote(mine[k].name);
      b += Quote(theirs[k].name);
    }
    return a.empty() ? 0
                     : Run(to, "INSERT OR IGNORE INTO main." + Quote(into) + " (" + a + ") SELECT " + b + " FROM rec." +
                                   Quote(from));
  };
  for (const auto& [name, sql] : found) {
    if (!has(own, name)) continue;
    const long long carried = copy(name, name);
    rows += carried;
    (carried > 0 ? recovered : empty).push_back(name);
  }
  // The game's tables that came over without a row, to be told by their width.
  std::vector<std::string> unrecovered;
  for (const std::string& name : own)
    if (!has(recovered, name)) unrecovered.push_back(name);
  auto byWidth = [&](int width) {
    std::string match;
    for (const std::string& candidate : unrecovered)
      if (static_cast<int>(Columns(to, "main", candidate).size()) == width) {
        if (!match.empty()) return std::string();  // two of that width: not told apart
        match = candidate;
      }
    return match;
  };
  // A table the game does not know: one of its own under a damaged name when one as wide came
  // over without a row, else kept with the schema it was recovered with.
  for (const auto& [name, sql] : found) {
    if (has(own, name)) continue;
    const std::string as = byWidth(static_cast<int>(Columns(to, "rec", name).size()));
    if (!as.empty()) {
      const long long carried = copy(as, name);
      rows += carried;
      if (carried > 0) unrecovered.erase(std::find(unrecovered.begin(), unrecovered.end(), as));
      continue;
    }
    if (sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) rows += copy(name, name);
  }
  if (Columns(to, "rec", "lost_and_found").empty()) return rows;
  // Rows found under a root page the damaged schema still names go to that table; under one it
  // no longer names, to the one table of the game's that came over without a row and is as wide.
  std::map<long long, std::string> byRoot;
  for (const auto& [table, root] : roots) byRoot[root] = table;
  std::vector<std::pair<long long, int>> groups;  // root page, widest row
  {
    Stmt lost;
    if (lost.Prepare(to, "SELECT rootpgno, max(nfield) FROM rec.lost_and_found WHERE rootpgno IS NOT NULL GROUP BY 1"))
      while (sqlite3_step(lost.s) == SQLITE_ROW) groups.emplace_back(sqlite3_column_int64(lost.s, 0), sqlite3_column_int(lost.s, 1));
  }
  for (const auto& [root, width] : groups) {
    std::string table = byRoot.count(root) ? byRoot[root] : "";
    if (table.empty() || !has(own, table)) table = byWidth(width);
    const std::vector<Column> mine = table.empty() ? std::vector<Column>() : Columns(to, "main", table);
    if (mine.empty()) continue;
    std::string into, from;
    for (std::size_t k = 0; k < mine.size(); ++k) {
      if (k) {
        into += ", ";
        from += ", ";
      }
      into += Quote(mine[k].name);
      from += mine[k].rowidAlias ? "coalesce(c" + std::to_string(k) + ", id)" : "c" + std::to_string(k);
    }
    rows += Run(to, "INSERT OR IGNORE INTO main." + Quote(table) + " (" + into + ") SELECT " + from +
                        " FROM rec.lost_and_found WHERE rootpgno = " + std::to_string(root));
  }
  return rows;
}

// A fresh file at `fresh`, with the game's own tables (`tables`, run as given) and every row
// that can be recovered from `copy`.
long long Rebuild(const std::string& copy, const std::string& fresh, const std::string& tables, mode_t mode,
                  std::string& why) {
  const std::string recovered = fresh + "-recovered";
  StoreFiles::Remove(recovered);
  std::string err;
  std::vector<std::pair<std::string, long long>> roots;
  {
    Db damaged;
    if (damaged.Open(copy, SQLITE_OPEN_READONLY)) roots = Roots(damaged.db);
  }
  const bool read = StoreFiles::CreatePrivate(recovered, 0600, err) && Recover(copy, recovered, err);
  if (!read) why = err;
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

// A table the game declares (`tables`) whose stored schema text reads as a table of as many
// columns but other names or types: a flipped byte in the text, which no integrity check sees,
// and through which every row would be read wrong. A table of another width is a version of the
// game's own making, for its own code to judge.
std::string StoreRebuild::DamagedTable(sqlite3* db, const std::string& tables) {
  if (tables.empty()) return "";
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(":memory:", &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(own, tables.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(own);
    return "";
  }
  auto shape = [](sqlite3* in, const std::string& table) {
    std::vector<std::string> columns;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(in, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?1)", -1, &info, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(info, 1, table.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(info) == SQLITE_ROW) {
        std::string column;
        for (int k = 0; k < 4; ++k) {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info, k));
          column += std::string(t ? t : "") + "|";
        }
        columns.push_back(column);
      }
    }
    sqlite3_finalize(info);
    return columns;
  };
  std::string damaged;
  sqlite3_stmt* names = nullptr;
  if (sqlite3_prepare_v2(own, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &names, nullptr) == SQLITE_OK)
    while (damaged.empty() && sqlite3_step(names) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
      const auto want = shape(own, name), got = shape(db, name);
      if (!got.empty() && got.size() == want.size() && got != want) damaged = name;
    }
  sqlite3_finalize(names);
  sqlite3_close_v2(own);
  return damaged;
}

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
    // The journal's pages go into the copy first: the recovery reads the file alone.
    Db wal;
    if (wal.Open(copy, SQLITE_OPEN_READWRITE)) wal.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  MendHeader(copy);
  MendSchema(copy, tables);
  {
    Db db;
    if (db.Open(copy, SQLITE_OPEN_READWRITE)) {
      if (db.Exec("REINDEX") && IntegrityOk(db.db) && DamagedTable(db.db, tables).empty() &&
          db.Exec("PRAGMA journal_mode=DELETE")) {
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
  result.rows = Rebuild(copy, fresh, tables, StoreFiles::Mode(damaged, 0600), result.unread);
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
