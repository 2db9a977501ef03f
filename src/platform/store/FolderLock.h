#pragma once
// A lock on the store's folder held for the life of the process that uses the store, so that a
// copy of the game can tell a journal another live copy is writing from one a kill left behind.
//
// Opening takes it exclusively when no other copy holds it (`alone`): only then may the store's
// files be moved, repaired or replaced. Share() keeps it shared for as long as the store is open.
// Where the system has no such locks, every copy counts as alone, as before.
#include <string>

namespace ss {

class FolderLock {
 public:
  FolderLock() = default;
  /// Waits up to a few seconds while another copy holds it exclusively (opening or repairing).
  explicit FolderLock(const std::string& dir);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Turns an exclusive lock into a shared one, letting other copies open the store too.
  void Share();

  bool alone = true;  ///< no other live copy of the game has this folder's store open

 private:
  int fd_ = -1;
};

}  // namespace ss
