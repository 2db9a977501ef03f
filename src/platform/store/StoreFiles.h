#pragma once
// The files of one SQLite store on disk: the database and its companions (-wal, -shm,
// -journal), and keeping them aside under a name that nothing holds yet, never overwriting.
// Everything made here is private to its user (0600), whatever the umask.
#include <sys/types.h>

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
  /// What `path` is when it is there and not a regular file ("a FIFO", "a socket", "a folder",
  /// "a device"...), or "" when it is missing or a regular file. Never opens it, so never blocks.
  static std::string NotRegular(const std::string& path);
  /// The permission bits of `path`, or `fallback` when it cannot be read.
  static mode_t Mode(const std::string& path, mode_t fallback);
  /// A -wal or -journal of `file` that holds bytes: what SQLite would replay, or delete unseen
  /// when the database itself is missing or empty.
  static bool HasJournal(const std::string& file);

  /// Moves `file` (when `withFile`) and its companions to `file`.`tag`-YYYYMMDD-HHMMSS[-N], a
  /// name none of them has yet; companions first, so a stale journal never stays beside a fresh
  /// database. Returns false (with the reason in `err`) when nothing was moved.
  static bool MoveAside(const std::string& file, const char* tag, bool withFile, std::string& aside,
                        std::string& err);
  /// Keeps `file` and its companions as they are at `file`.`tag`-YYYYMMDD-HHMMSS[-N] too, by
  /// a hard link or, where links are refused, a copy flushed to disk: `file` itself stays where
  /// it is throughout. Returns false (with the reason in `err`) when nothing was kept.
  static bool KeepAside(const std::string& file, const char* tag, std::string& aside, std::string& err);
  /// The newest file kept aside as `file`.`tag`-... (not a companion), or "".
  static std::string NewestAside(const std::string& file, const char* tag);
  /// Puts the finished file `fresh` in the place of `file` in one rename, after the companions
  /// of `file` (which must be kept aside already) are deleted, so that no journal of the old file
  /// is ever replayed onto the new one; the folder is flushed after. At no moment is there no
  /// file at `file`'s name.
  static bool Replace(const std::string& fresh, const std::string& file, std::string& err);
  /// Flushes the regular file `path` to disk.
  static bool Flush(const std::string& path);
  /// Flushes the folder that holds `path`, so that a rename in it survives a power cut.
  static void SyncFolder(const std::string& path);
  /// Deletes `file` and its companions (for scratch files of the store's own making).
  static void Remove(const std::string& file);
  /// Copies the regular file `from` to `to` (which must not exist), with the mode of `from`, and
  /// flushes it to disk. Anything but a regular file is refused without being read.
  static bool Copy(const std::string& from, const std::string& to, std::string& err);
  /// Creates `dir` and each missing folder above it as 0700 (the user's alone), whatever the
  /// umask; folders already there keep their mode. False (with `err`) when it is not a folder.
  static bool MakePrivateFolders(const std::string& dir, std::string& err);
  /// Creates the empty file `path` (which must not exist) with exactly `mode`, whatever the umask.
  static bool CreatePrivate(const std::string& path, mode_t mode, std::string& err);
  /// rename() that fails with EEXIST instead of replacing an existing file.
  static int RenameNoReplace(const std::string& from, const std::string& to);
};

}  // namespace ss
