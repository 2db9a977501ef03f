#pragma once
// The table of raw pages that SQLite's recovery extension reads a damaged file through
// (sqlite_dbpage(SCHEMA): pgno, data), for a library built without its own. Pages are read
// straight from the database's file, as they are on disk, so a journal must be folded into the
// file first. Read only.
struct sqlite3;

namespace ss {

/// Registers the table on `db`; SQLITE_OK or an SQLite error code.
int RegisterPageTable(sqlite3* db);

}  // namespace ss
