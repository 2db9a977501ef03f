#pragma once
// One prepared statement of the record's, finalized when it goes out of scope. A missing database
// or a statement that does not prepare leaves it empty (false), so a reader can skip it.
#include <sqlite3.h>

namespace ss {

class SqlQuery {
 public:
  SqlQuery(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~SqlQuery() { sqlite3_finalize(stmt_); }
  SqlQuery(const SqlQuery&) = delete;
  SqlQuery& operator=(const SqlQuery&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  /// Runs a statement that returns no rows; true when it ran to its end.
  bool Done() const { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace ss
