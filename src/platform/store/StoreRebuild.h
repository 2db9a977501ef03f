#pragma once
// Makes a usable store file out of a damaged one that has been kept aside, reading it only.
//
// First a copy gets its journal folded in, the header fields and the schema text of the game's
// own tables mended where they read wrong, and its indexes rebuilt (REINDEX): when the copy then
// passes the full integrity check, the rows were whole and only an index was damaged, so the
// copy is the store and nothing is lost. Otherwise a fresh file gets the game's own tables, made
// from the game's own schema text (never from the damaged file's), and every row that SQLite's
// recovery extension can read from the copy: past a damaged page, a row cut short, a damaged
// header, or a table whose schema text no longer parses. A table the game does not know comes
// over with the schema it was recovered with.
#include <string>

struct sqlite3;

namespace ss {

class StoreRebuild {
 public:
  struct Result {
    bool built = false;     ///< `target` now exists
    bool repaired = false;  ///< it is the damaged file with its indexes rebuilt
    long long rows = 0;     ///< rows carried into a fresh file (when not repaired)
    std::string error;      ///< why nothing was built
    std::string unread;     ///< why the recovery could read nothing, when it could not
  };

  /// The first table of `tables` (CREATE TABLE statements) that `db` holds with as many columns
  /// but other names or types, as a flipped byte in its schema text leaves it; "" when none.
  /// A table of another width is taken for a version of the game's own making.
  static std::string DamagedTable(sqlite3* db, const std::string& tables);

  /// Builds `target` (which must not exist yet) from `damaged` and its companions, with the
  /// mode of `damaged`. Only a finished file, flushed to disk, ever appears at `target`: the work
  /// is done under scratch names beside it, so a kill at any point leaves `target` whole or absent.
  /// `tables`: the game's own CREATE TABLE statements, run as one script on the fresh file.
  static Result Build(const std::string& damaged, const std::string& target, const std::string& tables);
};

}  // namespace ss
