#pragma once
// The files of one SQLite store on disk: the database and its companions (-wal, -shm,
// -journal), and moving them aside under a name that nothing holds yet, never overwriting.
#include <string>

namespace ss {

class StoreFiles {
 public:
  /// SQLite's companion files, as suffixes of the database's name.
  static constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

  /// The file exists (as anything, a dangling link included).
  static bool Exists(const std::string& path);
  /// Its size, or -1 when it cannot be read.
  static long long Size(const std::string& path);
  /// A -wal or -journal of `file` that holds bytes: what SQLite would replay, or delete unseen
  /// when the database itself is missing or empty.
  static bool HasJournal(const std::string& file);

  /// Moves `file` (when `withFile`) and its companions to `file`.`tag`-YYYYMMDD-HHMMSS[-N], a
  /// name none of them has yet; companions first, so a stale journal never stays beside a fresh
  /// database. Returns false (with the reason in `err`) when nothing was moved.
  static bool MoveAside(const std::string& file, const char* tag, bool withFile, std::string& aside,
                        std::string& err);
  /// Deletes `file` and its companions (for scratch files of the store's own making).
  static void Remove(const std::string& file);
  /// Copies `from` to `to` (which must not exist) and flushes it to disk.
  static bool Copy(const std::string& from, const std::string& to, std::string& err);
  /// rename() that fails with EEXIST instead of replacing an existing file.
  static int RenameNoReplace(const std::string& from, const std::string& to);
};

}  // namespace ss
