/*
 * Takes a non-blocking exclusive flock on the folder, or polls for a shared one when another
 * holder exists. The lock lives as long as the open descriptor, so closing it releases the lock.
 */
#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ss {

FolderLock::FolderLock(const std::string& dir) {
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno != EWOULDBLOCK) {  // no such locks here
    ::close(fd_);
    fd_ = -1;
    return;
  }
  alone = false;
  // The other copy holds it exclusively only while it opens or repairs the store.
  for (int tries = 0; tries < 1000; ++tries) {
    if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
    ::usleep(10000);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : alone(other.alone), fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    alone = other.alone;
  }
  return *this;
}

void FolderLock::Share() {
  if (fd_ >= 0 && alone) ::flock(fd_, LOCK_SH);
}

}  // namespace ss
