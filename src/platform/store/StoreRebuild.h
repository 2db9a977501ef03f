#pragma once
// Makes a usable store file out of a damaged one that has been kept aside, reading it only.
//
// First a copy gets its indexes rebuilt (REINDEX): when the copy then passes the full integrity
// check, the rows were whole and only an index was damaged, so the copy is the store and
// nothing is lost. Otherwise a fresh file gets the schema and every row that can still be read
// from each table (scanning forward, and backward from the far end past a damaged page).
#include <string>

namespace ss {

class StoreRebuild {
 public:
  struct Result {
    bool built = false;     ///< `target` now exists
    bool repaired = false;  ///< it is the damaged file with its indexes rebuilt
    long long rows = 0;     ///< rows carried into a fresh file (when not repaired)
    std::string error;      ///< why nothing was built
  };

  /// Builds `target` (which must not exist yet) from `damaged` and its companions, with the
  /// mode of `damaged`. Only a finished file, flushed to disk, ever appears at `target`: the work
  /// is done under scratch names beside it, so a kill at any point leaves `target` whole or absent.
  static Result Build(const std::string& damaged, const std::string& target);
};

}  // namespace ss
