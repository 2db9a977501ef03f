/*
 * Keeps answers and rounds in two tables of the settings database and prints answers as tab- or
 * comma-separated text. The constructor runs Setup, which creates, upgrades or refuses the tables
 * and so settles two flags: readable_ opens Answers and Rounds, usable_ opens Add and AddRound,
 * and a read-only store can have only the first. Writes go through the store's Transaction, and
 * rows come back in id order. A passed answer and an unknown time have their own forms in the
 * record, the table and the printed text, and these must agree.
 */
#include "learning/AnswerRecords.h"

#include <sqlite3.h>

#include <cstdio>
#include <iterator>
#include <string_view>
#include <ostream>

#include "learning/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ss {

namespace {

// Run at every opening of a writable store, so each statement must leave existing data alone. In a
// layout 1 file the old answers table stays as it is and OR IGNORE keeps its version row at 1,
// which tells Setup that an upgrade is due. A fresh file gets 2, and Setup refuses a version other
// than kVersion, so the two numbers have to move together.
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
    "INSERT OR IGNORE INTO schema_versions (name, version) VALUES ('answers', 2);";

// Layout 1 to 2: the new columns are added with no value, so the rows kept read as before.
constexpr const char* kToLayout2 =
    "ALTER TABLE answers ADD COLUMN think_seconds REAL;"
    "ALTER TABLE answers ADD COLUMN travel_seconds REAL;"
    "ALTER TABLE answers ADD COLUMN outcome TEXT CHECK (outcome IN ('right', 'wrong', 'passed'));"
    "UPDATE schema_versions SET version = 2 WHERE name = 'answers';";

const std::vector<std::string> kLayout1Columns = {"id",     "time",   "grade", "operation", "first",
                                                  "second", "answer", "right", "seconds",   "round"};
// Built from the list above, so it must stay below it. ALTER TABLE appends columns, so upgraded
// and fresh tables list them in the same order, as Setup's exact comparison needs.
const std::vector<std::string> kAnswerColumns = [] {
  std::vector<std::string> c = kLayout1Columns;
  c.insert(c.end(), {"think_seconds", "travel_seconds", "outcome"});
  return c;
}();
const std::vector<std::string> kRoundColumns = {"id", "time", "grade", "operation"};

// One statement, finalized when it goes out of scope.
class Query {
 public:
  // A null database or SQL that fails to prepare leaves stmt_ null, so callers test the query
  // before stepping it.
  Query(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Query() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same statement twice.
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
  std::vector<std::string> out;
  Query q(db, ("PRAGMA table_info(" + table + ")").c_str());
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(q.get(), 1);
    out.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
  }
  return out;
}

std::optional<Operation> ReadOperation(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  return text ? OperationFromName(reinterpret_cast<const char*>(text)) : std::nullopt;
}

std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
  return buf;
}

// A negative time means not known and prints as an empty field; 0 is a real time and prints as
// 0.00.
std::string Known(float s) { return s < 0 ? std::string() : Seconds(s); }

// Nothing is quoted or escaped, so a field added here must not contain the separator. For 7 and 8
// answered with 54 in 3.456 s, other times unknown, a comma row ends in 7,8,54,0,3.46,,,wrong. A
// passed row leaves both answer and right empty, so the 0 stored for them is not taken for a real
// answer.
void Print(const std::vector<AnswerRecord>& records, std::ostream& out, char sep) {
  // Same order as the fields written in the loop below.
  const char* names[] = {"time",    "grade",         "operation",      "first",  "second", "answer",
                         "right",   "seconds",       "think_seconds", "travel_seconds", "outcome"};
  for (std::size_t i = 0; i < std::size(names); ++i) out << (i ? std::string(1, sep) : "") << names[i];
  out << '\n';
  for (const AnswerRecord& r : records)
    out << AnswerRecords::LocalTime(r.time) << sep << r.grade << sep << OperationName(r.op) << sep << r.first << sep
        << r.second << sep << (r.passed ? "" : std::to_string(r.answer)) << sep
        << (r.passed ? "" : r.right ? "1" : "0") << sep << Seconds(r.seconds) << sep << Known(r.thinkSeconds) << sep
        << Known(r.travelSeconds) << sep << OutcomeName(r) << '\n';
}

}  // namespace

// Tests passed first, whatever right holds. The words must be ones the CHECK on the outcome column
// allows, since Add stores them.
const char* OutcomeName(const AnswerRecord& r) { return r.passed ? "passed" : r.right ? "right" : "wrong"; }

AnswerRecords::AnswerRecords(SettingsStore& store, Log& log) : store_(store), log_(log) {
  readable_ = Setup();
  usable_ = readable_ && !store.ReadOnly();
}

// Returns whether the tables can be read. The version is settled before the columns are compared,
// so a layout 1 file is upgraded rather than refused for its shape.
bool AnswerRecords::Setup() {
  sqlite3* db = store_.Database();
  const std::string where = store_.Path().empty() ? "the in-memory settings" : "'" + store_.Path() + "'";
  if (!db) {
    log_.Error("records: no settings database; answers are not recorded");
    return false;
  }
  int version = 0;
  // A missing table fails the prepare and a missing row fails the step; both give false.
  const auto readVersion = [&] {
    Query q(db, "SELECT version FROM schema_versions WHERE name = 'answers'");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return false;
    version = sqlite3_column_int(q.get(), 0);
    return true;
  };
  if (store_.ReadOnly()) {
    // What is there is read; nothing is written, as the store said when it opened the file.
    if (!readVersion()) return false;
  } else if (!store_.Transaction(
                 [&] { return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && readVersion(); })) {
    log_.Error("records: cannot set up the answer record in " + where + " (" + sqlite3_errmsg(db) +
               "); answers are not recorded");
    return false;
  }
  // Version and columns must both fit: a version 1 table with other columns skips the upgrade and
  // is refused below.
  if (version == 1 && Columns(db, "answers") == kLayout1Columns) {
    if (store_.ReadOnly()) {
      // A read-only file cannot be upgraded, so this makes Answers select the old columns only.
      layout_ = 1;
      return Columns(db, "rounds") == kRoundColumns;
    }
    // One transaction, so that the new columns and the new version number arrive together.
    if (!store_.Transaction([&] { return sqlite3_exec(db, kToLayout2, nullptr, nullptr, nullptr) == SQLITE_OK; })) {
      log_.Error("records: cannot bring the answer record in " + where + " up to layout " + std::to_string(kVersion) +
                 " (" + sqlite3_errmsg(db) + "); it is kept as it is and answers are not recorded");
      return false;
    }
    // The local copy still holds 1 and would fail the next check.
    version = kVersion;
  }
  if (version != kVersion) {
    log_.Error("records: the answer record in " + where + " has layout " + std::to_string(version) +
               ", which this game does not know (it writes layout " + std::to_string(kVersion) +
               "); it is kept as it is and answers are not recorded");
    return false;
  }
  // Compares column names and their order, not types or constraints.
  if (Columns(db, "answers") != kAnswerColumns || Columns(db, "rounds") != kRoundColumns) {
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
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must stay valid
    // until the step is done.
    sqlite3_bind_text(q.get(), 3, OperationName(r.op), -1, SQLITE_STATIC);
    sqlite3_bind_int(q.get(), 4, r.first);
    sqlite3_bind_int(q.get(), 5, r.second);
    // The answer column is NOT NULL, so a passed row stores 0 here and only its outcome tells it
    // from a real answer of 0.
    sqlite3_bind_int(q.get(), 6, r.passed ? 0 : r.answer);
    sqlite3_bind_int(q.get(), 7, !r.passed && r.right ? 1 : 0);
    sqlite3_bind_double(q.get(), 8, static_cast<double>(r.seconds));
    sqlite3_bind_int64(q.get(), 9, r.round);
    // Unknown times are stored as NULL, and a passed answer has neither time, even if the record
    // carries one.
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

// Returns the new row's id, or 0 when nothing was recorded; ids that SQLite assigns here start at
// 1.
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
    // The id column is an INTEGER PRIMARY KEY, so it is the rowid. It is read before another
    // insert can change it.
    id = sqlite3_last_insert_rowid(db);
    return true;
  });
  if (!ok) log_.Error(std::string("records: cannot record a round (") + sqlite3_errmsg(db) + ")");
  // The id may already be set when the transaction itself fails, so ok decides.
  return ok ? id : 0;
}

std::vector<AnswerRecord> AnswerRecords::Answers() const {
  std::vector<AnswerRecord> out;
  if (!readable_) return out;
  // Layout 1 lacks the last three columns; the NULLs stand in for them so that indexes 9 to 11
  // work for both layouts.
  Query q(store_.Database(), layout_ == 1 ? "SELECT time, grade, operation, first, second, answer, right, seconds, round,"
                                            " NULL, NULL, NULL FROM answers ORDER BY id"
                                          : "SELECT time, grade, operation, first, second, answer, right, seconds, round,"
                                            " think_seconds, travel_seconds, outcome FROM answers ORDER BY id");
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    // A row whose operation is not recognised is left out rather than ending the read.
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
    // Turns NULL back into the negative value that Add and Known treat as not known.
    const auto readTime = [&](int col) {
      return sqlite3_column_type(q.get(), col) == SQLITE_NULL ? -1.0f
                                                               : static_cast<float>(sqlite3_column_double(q.get(), col));
    };
    r.thinkSeconds = readTime(9);
    r.travelSeconds = readTime(10);
    // Rows from layout 1 have a NULL outcome and count as not passed; their right column still
    // tells right from wrong.
    const unsigned char* outcome = sqlite3_column_text(q.get(), 11);
    r.passed = outcome && std::string_view(reinterpret_cast<const char*>(outcome)) == "passed";
    if (r.passed) r.right = false;
    out.push_back(r);
  }
  return out;
}

// Follows the same rules as Answers: empty when unreadable, and rows with an unknown operation
// skipped.
std::vector<RoundRecord> AnswerRecords::Rounds() const {
  std::vector<RoundRecord> out;
  if (!readable_) return out;
  Query q(store_.Database(), "SELECT id, time, grade, operation FROM rounds ORDER BY id");
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const auto op = ReadOperation(q.get(), 3);
    if (!op) continue;
    out.push_back({sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1), sqlite3_column_int(q.get(), 2), *op});
  }
  return out;
}

std::string AnswerRecords::LocalTime(std::int64_t time) { return FormatLocalTime(time, "%Y-%m-%dT%H:%M:%S"); }

void AnswerRecords::PrintTsv(const std::vector<AnswerRecord>& records, std::ostream& out) { Print(records, out, '\t'); }
void AnswerRecords::PrintCsv(const std::vector<AnswerRecord>& records, std::ostream& out) { Print(records, out, ','); }

}  // namespace ss
