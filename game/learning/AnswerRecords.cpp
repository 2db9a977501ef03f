/*
 * Keeps answers, rounds and the child behind each round as rows in the settings store's SQLite
 * database, reads them back and prints them as separated text. The constructor runs Setup, which
 * creates or upgrades the tables and decides what is allowed afterwards: readable_ gates the
 * queries, usable_ gates the writes. An answer holds its round's id but not its child, who is
 * found by joining round_profiles on that id. AddRound therefore comes first, and the id it
 * returns goes into each answer of the round.
 */
#include "learning/AnswerRecords.h"

#include <sqlite3.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <string_view>
#include <ostream>

#include "learning/LocalTime.h"
#include "learning/SqlQuery.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ss {

namespace {

// These statements can run on a database that already has some of the tables, since existing
// tables and version rows are left alone. An older answers table thus keeps its columns and its
// version 1 here, and Setup upgrades it afterwards. Column order matters, because Setup compares
// it with the lists below.
constexpr const char* kSchema =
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
    " round INTEGER NOT NULL,"
    " think_seconds REAL,"
    " travel_seconds REAL,"
    " outcome TEXT CHECK (outcome IN ('right', 'wrong', 'passed')));"
    "CREATE TABLE IF NOT EXISTS rounds ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " grade INTEGER NOT NULL,"
    " operation TEXT NOT NULL);"
    "INSERT OR IGNORE INTO schema_versions (name, version) VALUES ('answers', 2);"
    // Who played: beside the tables above, which keep their layout (see Profiles.h).
    "CREATE TABLE IF NOT EXISTS profiles ("
    " id INTEGER PRIMARY KEY,"
    " nickname TEXT NOT NULL,"
    " picture INTEGER NOT NULL DEFAULT 0,"
    " grade INTEGER NOT NULL DEFAULT 0,"
    " operation TEXT NOT NULL DEFAULT '',"
    " end_name TEXT NOT NULL DEFAULT '',"
    " read_aloud INTEGER NOT NULL DEFAULT -1);"
    "CREATE TABLE IF NOT EXISTS round_profiles ("
    " round INTEGER PRIMARY KEY,"
    " profile INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO schema_versions (name, version) VALUES ('profiles', 1);";

// The child of an answer or round: its round's, else the first profile's.
constexpr const char* kOwner = "COALESCE(rp.profile, (SELECT MIN(id) FROM profiles), 0)";

// `select` (naming `owner` for the child) from `table` (aliased `alias`, its round in `round`),
// everyone's or one child's (bound as ?1), oldest first. Without the profile tables, the child
// reads as 0 and a child's filter keeps nothing but the first profile's, which is all of them.
std::string OwnedQuery(bool owners, const std::string& select, const char* table, const char* alias,
                       const char* round, bool oneChild) {
  // The left join keeps rows whose round has no owner, so that COALESCE can give them to the
  // lowest profile id, or to 0 when there are no profiles. An inner join would drop them. The
  // owner is selected last, so callers read it at the index just after their own columns.
  const std::string owner = owners ? kOwner : "0";
  std::string sql = "SELECT " + select + ", " + owner + " FROM " + table + " " + alias;
  if (owners) sql += std::string(" LEFT JOIN round_profiles rp ON rp.round = ") + alias + "." + round;
  // Without owners the test reads ?1 = ?1, true for whatever id is bound, and the statement still
  // has the parameter its caller binds.
  if (oneChild) sql += " WHERE " + (owners ? owner : std::string("?1")) + " = ?1";
  return sql + " ORDER BY " + alias + ".id";
}

// Layout 1 to 2: the new columns are added with no value, so the rows kept read as before.
constexpr const char* kToLayout2 =
    "ALTER TABLE answers ADD COLUMN think_seconds REAL;"
    "ALTER TABLE answers ADD COLUMN travel_seconds REAL;"
    "ALTER TABLE answers ADD COLUMN outcome TEXT CHECK (outcome IN ('right', 'wrong', 'passed'));"
    "UPDATE schema_versions SET version = 2 WHERE name = 'answers';";

const std::vector<std::string> kLayout1Columns = {"id",     "time",   "grade", "operation", "first",
                                                  "second", "answer", "right", "seconds",   "round"};
// Extends the layout 1 list because ALTER TABLE adds columns at the end: an upgraded table and a
// new one then show the same names in the same order. The list it copies has to be defined above
// it, as these constants are initialised in order of definition.
const std::vector<std::string> kAnswerColumns = [] {
  std::vector<std::string> c = kLayout1Columns;
  c.insert(c.end(), {"think_seconds", "travel_seconds", "outcome"});
  return c;
}();
const std::vector<std::string> kRoundColumns = {"id", "time", "grade", "operation"};
const std::vector<std::string> kProfileColumns = {"id",        "nickname", "picture",   "grade",
                                                   "operation", "end_name", "read_aloud"};
const std::vector<std::string> kRoundProfileColumns = {"round", "profile"};

using Query = SqlQuery;

// Column names in table order. SQLite gives no rows for a table that does not exist, so an empty
// result means the table is missing. The name goes into the statement text as it stands; callers
// pass literals.
std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
  std::vector<std::string> out;
  Query q(db, ("PRAGMA table_info(" + table + ")").c_str());
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(q.get(), 1);
    out.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
  }
  return out;
}

// Empty for a NULL, or when OperationFromName gives nothing; both readers skip such a row.
std::optional<Operation> ReadOperation(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  return text ? OperationFromName(reinterpret_cast<const char*>(text)) : std::nullopt;
}

// A nickname as one field: a separator, quote or line break in it would split the row, so such a
// field is quoted (CSV's way, quotes doubled) and line breaks become spaces.
std::string Field(const std::string& text, char sep) {
  std::string clean = text;
  for (char& c : clean)
    if (c == '\n' || c == '\r' || (sep == '\t' && c == '\t')) c = ' ';
  // Tab-separated text is not quoted, so commas and quotes stay as they are there. In
  // comma-separated text a,"b becomes "a,""b", while a name with neither character is left bare.
  if (sep == '\t' || clean.find_first_of(",\"") == std::string::npos) return clean;
  std::string quoted = "\"";
  for (char c : clean) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
  return buf;
}

// A negative time means unknown and gives an empty field rather than -1.00.
std::string Known(float s) { return s < 0 ? std::string() : Seconds(s); }

// The header names and the values below are two separate lists that must keep the same order. A
// passed answer leaves the answer and right fields empty, because a 0 in them would read as a
// wrong answer of 0.
void Print(const std::vector<AnswerRecord>& records, std::ostream& out, char sep,
           const std::map<std::int64_t, std::string>* nicknames) {
  const char* names[] = {"time",    "grade",         "operation",      "first",  "second", "answer",
                         "right",   "seconds",       "think_seconds", "travel_seconds", "outcome"};
  for (std::size_t i = 0; i < std::size(names); ++i) out << (i ? std::string(1, sep) : "") << names[i];
  if (nicknames) out << sep << "profile";
  out << '\n';
  for (const AnswerRecord& r : records) {
    out << AnswerRecords::LocalTime(r.time) << sep << r.grade << sep << OperationName(r.op) << sep << r.first << sep
        << r.second << sep << (r.passed ? "" : std::to_string(r.answer)) << sep
        << (r.passed ? "" : r.right ? "1" : "0") << sep << Seconds(r.seconds) << sep << Known(r.thinkSeconds) << sep
        << Known(r.travelSeconds) << sep << OutcomeName(r);
    if (nicknames) {
      // An id without a nickname still gets its empty field, so every row has as many fields as
      // the header.
      const auto found = nicknames->find(r.profile);
      out << sep << (found != nicknames->end() ? Field(found->second, sep) : "");
    }
    out << '\n';
  }
}

}  // namespace

const char* AnswerRecords::Tables() { return kSchema; }

// Passed is tested first, so the right flag of a passed record has no effect. The outcome column's
// CHECK admits just these three words; a new one needs a change of the schema too.
const char* OutcomeName(const AnswerRecord& r) { return r.passed ? "passed" : r.right ? "right" : "wrong"; }

AnswerRecords::AnswerRecords(SettingsStore& store, Log& log) : store_(store), log_(log) {
  // Two flags, because a read-only store can pass Setup: its rows can be queried while the writing
  // methods return at once.
  readable_ = Setup();
  usable_ = readable_ && !store.ReadOnly();
}

// Returns whether the queries may run, and sets owners_ and layout_, which shape their SQL. The
// steps build on each other: read the version, create what is missing, upgrade layout 1, then
// compare the columns of the result.
bool AnswerRecords::Setup() {
  sqlite3* db = store_.Database();
  const std::string where = store_.Path().empty() ? "the in-memory settings" : "'" + store_.Path() + "'";
  if (!db) {
    log_.Error("records: no settings database; answers are not recorded");
    return false;
  }
  int version = 0;
  // False when the version table or its row is missing, and `version` then keeps its value. It
  // runs again after the schema, which may just have inserted the row.
  const auto readVersion = [&] {
    Query q(db, "SELECT version FROM schema_versions WHERE name = 'answers'");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return false;
    version = sqlite3_column_int(q.get(), 0);
    return true;
  };
  // Set up already (the common case): nothing is written, so no commit (and, in the browser, no
  // save) follows from merely opening the record.
  const bool ready = readVersion() && version == kVersion && Columns(db, "profiles") == kProfileColumns &&
                     Columns(db, "round_profiles") == kRoundProfileColumns;
  // A read-only store goes on with whatever tables it has and leaves the verdict to the shape
  // tests below. Only a missing version ends Setup here, without an error line.
  if (ready || store_.ReadOnly()) {
    // What is there is read; nothing is written, as the store said when it opened the file.
    if (!ready && !readVersion()) return false;
  } else if (!store_.Transaction(
                 [&] { return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && readVersion(); })) {
    log_.Error("records: cannot set up the answer record in " + where + " (" + sqlite3_errmsg(db) +
               "); answers are not recorded");
    return false;
  }
  // A file an earlier version wrote, opened read only, has no profiles yet: its records are read
  // as the first profile's would be.
  const auto profiles = Columns(db, "profiles"), roundProfiles = Columns(db, "round_profiles");
  // One of the two tables is enough to set this, so a file with only half of the pair fails the
  // shape test instead of passing for a file without profiles.
  owners_ = !profiles.empty() || !roundProfiles.empty();
  const bool ownersShaped = !owners_ || (profiles == kProfileColumns && roundProfiles == kRoundProfileColumns);
  // The upgrade needs both the version number and the exact old columns. Version 1 with other
  // columns falls through to the version test and is refused.
  if (version == 1 && Columns(db, "answers") == kLayout1Columns) {
    if (store_.ReadOnly()) {
      // Makes Answers select NULL in place of the three columns this file lacks.
      layout_ = 1;
      return Columns(db, "rounds") == kRoundColumns && ownersShaped;
    }
    // The new columns and the new version number share one transaction: a file with only some of
    // them would match neither layout the next time it is opened.
    if (!store_.Transaction([&] { return sqlite3_exec(db, kToLayout2, nullptr, nullptr, nullptr) == SQLITE_OK; })) {
      log_.Error("records: cannot bring the answer record in " + where + " up to layout " + std::to_string(kVersion) +
                 " (" + sqlite3_errmsg(db) + "); it is kept as it is and answers are not recorded");
      return false;
    }
    // Follows the row just updated; otherwise the next test would refuse the upgraded file.
    version = kVersion;
  }
  if (version != kVersion) {
    log_.Error("records: the answer record in " + where + " has layout " + std::to_string(version) +
               ", which this game does not know (it writes layout " + std::to_string(kVersion) +
               "); it is kept as it is and answers are not recorded");
    return false;
  }
  // Compares names and order, not types or constraints. The columns are read afresh, so the
  // outcome of an upgrade is checked as well.
  if (Columns(db, "answers") != kAnswerColumns || Columns(db, "rounds") != kRoundColumns || !ownersShaped) {
    log_.Error("records: the answer record in " + where +
               " has tables of the wrong shape; it is kept as it is and answers are not recorded");
    return false;
  }
  return true;
}

bool AnswerRecords::Add(const AnswerRecord& r) {
  if (!usable_) return false;
  sqlite3* db = store_.Database();
  const bool ok = store_.Transaction([&] {
    Query q(db,
            "INSERT INTO answers (time, grade, operation, first, second, answer, right, seconds, round,"
            " think_seconds, travel_seconds, outcome)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    if (!q) return false;
    sqlite3_bind_int64(q.get(), 1, r.time);
    sqlite3_bind_int(q.get(), 2, r.grade);
    // SQLITE_STATIC means SQLite makes no copy, so the text has to stay valid until the statement
    // has run.
    sqlite3_bind_text(q.get(), 3, OperationName(r.op), -1, SQLITE_STATIC);
    sqlite3_bind_int(q.get(), 4, r.first);
    sqlite3_bind_int(q.get(), 5, r.second);
    // Both columns are NOT NULL, so a passed answer stores 0 in each; the outcome column tells it
    // from a wrong answer of 0.
    sqlite3_bind_int(q.get(), 6, r.passed ? 0 : r.answer);
    sqlite3_bind_int(q.get(), 7, !r.passed && r.right ? 1 : 0);
    sqlite3_bind_double(q.get(), 8, static_cast<double>(r.seconds));
    sqlite3_bind_int64(q.get(), 9, r.round);
    // An unknown time becomes NULL, as does either time of a passed answer, whatever the record
    // holds. So 2.5 is stored as 2.5 and -1 as NULL, which Answers turns back into -1.
    const auto bindTime = [&](int col, float s) {
      if (s < 0 || r.passed)
        sqlite3_bind_null(q.get(), col);
      else
        sqlite3_bind_double(q.get(), col, static_cast<double>(s));
    };
    bindTime(10, r.thinkSeconds);
    bindTime(11, r.travelSeconds);
    sqlite3_bind_text(q.get(), 12, OutcomeName(r), -1, SQLITE_STATIC);
    return sqlite3_step(q.get()) == SQLITE_DONE;
  });
  if (!ok) log_.Error(std::string("records: cannot record an answer (") + sqlite3_errmsg(db) + ")");
  return ok;
}

// Returns the new round's id, or 0 when it was not recorded. SQLite numbers these rows from 1, so
// 0 is free to mean no round.
std::int64_t AnswerRecords::AddRound(const RoundRecord& r) {
  if (!usable_) return 0;
  sqlite3* db = store_.Database();
  std::int64_t id = 0;
  const bool ok = store_.Transaction([&] {
    Query q(db, "INSERT INTO rounds (time, grade, operation) VALUES (?1, ?2, ?3)");
    if (!q) return false;
    sqlite3_bind_int64(q.get(), 1, r.time);
    sqlite3_bind_int(q.get(), 2, r.grade);
    sqlite3_bind_text(q.get(), 3, OperationName(r.op), -1, SQLITE_STATIC);
    if (sqlite3_step(q.get()) != SQLITE_DONE) return false;
    id = sqlite3_last_insert_rowid(db);
    // Profile 0 means no known child: the round gets no owner row, and the queries count it as the
    // first profile's.
    if (r.profile == 0 || !owners_) return true;
    // SQLite can hand out the id of a deleted last round again, as the column is not
    // AUTOINCREMENT. REPLACE lets a left-over owner row for that id give way, where a plain insert
    // would fail on the key.
    Query who(db, "INSERT OR REPLACE INTO round_profiles (round, profile) VALUES (?1, ?2)");
    if (!who) return false;
    sqlite3_bind_int64(who.get(), 1, id);
    sqlite3_bind_int64(who.get(), 2, r.profile);
    return sqlite3_step(who.get()) == SQLITE_DONE;
  });
  if (!ok) log_.Error(std::string("records: cannot record a round (") + sqlite3_errmsg(db) + ")");
  // `id` is already set when the owner insert fails, so `ok` decides.
  return ok ? id : 0;
}

std::vector<AnswerRecord> AnswerRecords::Answers(std::optional<std::int64_t> profile) const {
  std::vector<AnswerRecord> out;
  if (!readable_) return out;
  // A layout 1 file opened read only has no time split: its rows read with the times unknown.
  const std::string sql = OwnedQuery(owners_,
                                     std::string("a.time, a.grade, a.operation, a.first, a.second, a.answer, a.right,"
                                                 " a.seconds, a.round, ") +
                                         (layout_ == 1 ? "NULL, NULL, NULL" : "a.think_seconds, a.travel_seconds, a.outcome"),
                                     "answers", "a", "round", profile.has_value());
  Query q(store_.Database(), sql.c_str());
  // The statement has a ?1 only when a child was asked for, so the binding follows the same
  // condition.
  if (q && profile) sqlite3_bind_int64(q.get(), 1, *profile);
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const auto op = ReadOperation(q.get(), 2);
    if (!op) continue;
    AnswerRecord r;
    r.time = sqlite3_column_int64(q.get(), 0);
    r.grade = sqlite3_column_int(q.get(), 1);
    r.op = *op;
    r.first = sqlite3_column_int(q.get(), 3);
    r.second = sqlite3_column_int(q.get(), 4);
    r.answer = sqlite3_column_int(q.get(), 5);
    r.right = sqlite3_column_int(q.get(), 6) != 0;
    r.seconds = static_cast<float>(sqlite3_column_double(q.get(), 7));
    r.round = sqlite3_column_int64(q.get(), 8);
    // SQLite reads NULL as 0.0, which would pass for a measured time of no seconds, so the type is
    // tested first.
    const auto readTime = [&](int col) {
      return sqlite3_column_type(q.get(), col) == SQLITE_NULL ? -1.0f
                                                               : static_cast<float>(sqlite3_column_double(q.get(), col));
    };
    r.thinkSeconds = readTime(9);
    r.travelSeconds = readTime(10);
    const unsigned char* outcome = sqlite3_column_text(q.get(), 11);
    // Rows from layout 1 have a NULL outcome and count as not passed; their right flag then stands
    // as read.
    r.passed = outcome && std::string_view(reinterpret_cast<const char*>(outcome)) == "passed";
    if (r.passed) r.right = false;
    // The nine plain columns and the three later ones fill indexes 0 to 11, so the owner is at 12.
    // The NULLs selected for layout 1 keep it there.
    r.profile = sqlite3_column_int64(q.get(), 12);
    out.push_back(r);
  }
  return out;
}

std::vector<RoundRecord> AnswerRecords::Rounds(std::optional<std::int64_t> profile) const {
  std::vector<RoundRecord> out;
  if (!readable_) return out;
  const std::string sql =
      OwnedQuery(owners_, "r.id, r.time, r.grade, r.operation", "rounds", "r", "id", profile.has_value());
  Query q(store_.Database(), sql.c_str());
  if (q && profile) sqlite3_bind_int64(q.get(), 1, *profile);
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const auto op = ReadOperation(q.get(), 3);
    if (!op) continue;
    // The braces follow RoundRecord's field order: id, time, grade, operation, child. Index 4 is
    // the owner added by OwnedQuery.
    out.push_back({sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1), sqlite3_column_int(q.get(), 2), *op,
                   sqlite3_column_int64(q.get(), 4)});
  }
  return out;
}

// Fixes the owner of rounds that so far only fell to the lowest profile id; afterwards they stay
// with `profile` even if the lowest id changes. With rounds 1, 2 and 3 and an owner row for 2, it
// adds rows for 1 and 3.
bool AnswerRecords::GiveUnownedRounds(std::int64_t profile) {
  if (!usable_ || !owners_ || profile == 0) return false;
  return store_.Transaction([&] {
    Query q(store_.Database(),
            "INSERT INTO round_profiles (round, profile) SELECT id, ?1 FROM rounds"
            " WHERE id NOT IN (SELECT round FROM round_profiles)");
    if (!q) return false;
    sqlite3_bind_int64(q.get(), 1, profile);
    return sqlite3_step(q.get()) == SQLITE_DONE;
  });
}

// Uses the same owner rule as the queries, so removing the first profile also removes rounds
// without an owner row. Call it while the child's row is still in profiles: once that is gone, the
// lowest id names another child and the unowned rows are no longer matched.
bool AnswerRecords::RemoveOf(std::int64_t profile) {
  if (!usable_ || !owners_) return false;
  sqlite3* db = store_.Database();
  return store_.Transaction([&] {
    // Answers first: they find their child through their round.
    const std::string statements[] = {
        std::string("DELETE FROM answers WHERE id IN (SELECT a.id FROM answers a LEFT JOIN round_profiles rp"
                    " ON rp.round = a.round WHERE ") + kOwner + " = ?1)",
        std::string("DELETE FROM rounds WHERE id IN (SELECT r.id FROM rounds r LEFT JOIN round_profiles rp"
                    " ON rp.round = r.id WHERE ") + kOwner + " = ?1)",
        "DELETE FROM round_profiles WHERE profile = ?1",
    };
    // Owner rows go last, because the two statements before look the child up through them.
    // Deleted earlier, this child's rounds would count as the first profile's and could be left
    // behind. The first failure stops the loop and reports false to the transaction.
    for (const std::string& sql : statements) {
      Query q(db, sql.c_str());
      if (!q) return false;
      sqlite3_bind_int64(q.get(), 1, profile);
      if (sqlite3_step(q.get()) != SQLITE_DONE) return false;
    }
    return true;
  });
}

std::string AnswerRecords::LocalTime(std::int64_t time) { return FormatLocalTime(time, "%Y-%m-%dT%H:%M:%S"); }

void AnswerRecords::PrintTsv(const std::vector<AnswerRecord>& records, std::ostream& out,
                             const std::map<std::int64_t, std::string>* nicknames) {
  Print(records, out, '\t', nicknames);
}
void AnswerRecords::PrintCsv(const std::vector<AnswerRecord>& records, std::ostream& out,
                             const std::map<std::int64_t, std::string>* nicknames) {
  Print(records, out, ',', nicknames);
}

}  // namespace ss
